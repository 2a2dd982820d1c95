/*
 * Fills one row of the area list and switches its look by the state of its craft area. Init looks
 * up the bound widgets and hooks the view button; RefreshData can then run as often as the data
 * changes. Before Init the bind list is null, so lookups yield null and RefreshData changes
 * nothing.
 */
#include "game/ui/CraftAreaItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBindList.h"
#include "game/economy/CraftProgress.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc::game {

// The definition lives in this source file, so only code here can instantiate it.
template <typename T> T* CraftAreaItem::Bind(int index) const {
    return m_BindList ? m_BindList->Get<T>(index) : nullptr;
}

void CraftAreaItem::Load(const PrefabFields& fields) {
    m_inProgressSprite = fields.Value("m_inProgressSprite", m_inProgressSprite);
    m_completeSprite = fields.Value("m_completeSprite", m_completeSprite);
}

std::string CraftAreaItem::ProgressText(float progress) {
    return fmt::format("{}%", CraftProgress::ProgressPercent(progress));
}

// Call once per row: each call adds another click listener. The listener reads the callback and
// index from the members at click time.
void CraftAreaItem::Init(int areaIndex, const std::string& picture, const std::string& areaName,
                         ViewListener onView) {
    m_BindList = GetObject().GetComponent<UIBindList>();
    m_areaIndex = areaIndex;
    m_onViewButtonClickAction = std::move(onView);
    m_grayScale_icon = Bind<Image>(RimgIcon);
    m_grayScale_bg = Bind<Image>(ImgBg);
    if (auto* icon = Bind<Image>(RimgIcon); icon && !picture.empty())
        icon->SetSprite(picture);
    if (auto* name = Bind<Text>(UtmpName))
        name->SetText(areaName);
    if (auto* view = Bind<Button>(BtnView))
        view->AddListener([this] {
            if (m_onViewButtonClickAction)
                m_onViewButtonClickAction(m_areaIndex);
        });
}

void CraftAreaItem::RefreshData(const CraftAreaRuntimeData& data) {
    using State = CraftAreaRuntimeData::AreaState;
    const bool locked = data.areaState == State::Locked;
    // Written in every state, so a row that leaves Locked gets its colours back.
    for (Graphic* g : {m_grayScale_icon, m_grayScale_bg})
        if (g)
            g->SetGreyScale(locked ? 1.f : 0.f);
    SetShown(TransLock, locked);
    SetShown(TransInProgress, data.areaState == State::InProgress);
    SetShown(TransComplete, data.areaState == State::Complete);
    auto* bg = Bind<Image>(ImgBg);
    if (data.areaState == State::Complete && bg && !m_completeSprite.empty())
        bg->SetSprite(m_completeSprite);
    // Bar and text are updated only in this state; a progress of 0.5 sets the slider to 0.5 and
    // the text to "50%".
    if (data.areaState == State::InProgress) {
        if (bg && !m_inProgressSprite.empty())
            bg->SetSprite(m_inProgressSprite);
        if (auto* slider = Bind<Slider>(SliderAreaProgress))
            slider->SetValue(data.progress);
        if (auto* text = Bind<Text>(UtmpAreaProgress))
            text->SetText(ProgressText(data.progress));
    }
}

void CraftAreaItem::SetShown(int index, bool shown) {
    if (SceneObject* o = m_BindList ? m_BindList->Get(index) : nullptr)
        o->SetActive(shown);
}

} // namespace tc::game
