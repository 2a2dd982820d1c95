/*
 * Shows the craft areas as a scrolling list that stays open beneath an area being viewed. OnInit
 * builds a row for each entry of the area table plus a closing "coming soon" row, and OnOpen
 * animates the dialog in and lays the rows out. The state of the areas lives in CraftFormFlow:
 * LayoutRows copies records marked dirty into their rows and clears the mark. A press on a row
 * goes to the flow as an area index. Rows, icons and records are all matched by that index, so
 * their positions must agree.
 */
#include "game/ui/CraftAreaForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/ui/CraftAreaItem.h"
#include "game/ui/CraftForm.h"
#include "game/ui/CraftFormFlow.h"
#include "game/ui/UIExtension.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
constexpr const char* kItemAsset = "UI/CraftAreaItem";
constexpr const char* kComingSoonAsset = "UI/CraftAreaComingSoon";
} // namespace

CraftFormFlow* CraftAreaForm::Flow() const {
    return GetScene().Service<CraftFormFlow>();
}

void CraftAreaForm::Load(const PrefabFields& fields) {
    UGuiForm::Load(fields);
    // Loading again replaces the icons instead of adding to them.
    m_AreaIcons.clear();
    if (const nlohmann::json* it = fields.Find("m_AreaIcons"); it && it->is_array())
        for (const auto& icon : *it)
            m_AreaIcons.push_back(icon.is_string() ? icon.get<std::string>() : std::string());
}

void CraftAreaForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Bind<Button>(BtnClose))
        close->AddListener([this] { OnCloseButtonClick(); });
    SceneObject* container = BindObject(TransAreaContainer);
    auto* context = GetScene().Service<EngineContext>();
    const auto* areas = DataManager::DRAreaDataList();
    // The close button was connected above, so the dialog can be closed even when the list stays
    // empty.
    if (!container || !context || !areas) {
        Log::Error("The area list has no container, resources or area table; it stays empty.");
        return;
    }
    auto itemPrefab = context->resources.LoadPrefab(kItemAsset);
    for (int i = 0; i < static_cast<int>(areas->size()); ++i) {
        SceneObject* object =
            itemPrefab ? GetScene().Instantiate(*itemPrefab, &container->GetTransform()) : nullptr;
        auto* item = object ? object->GetComponent<CraftAreaItem>() : nullptr;
        if (!item) {
            Log::Error("Can't make the row of craft area {} from '{}'.", i, kItemAsset);
            // The null entry keeps position and area index equal. Without it, every later row
            // would answer to the index of the area before it.
            m_AreaItems.push_back(nullptr);
            continue;
        }
        object->GetTransform().SetLocalScale(glm::vec3(1.f));
        // There may be fewer icons than areas; the rows beyond the last icon get an empty name.
        const std::string icon = i < static_cast<int>(m_AreaIcons.size())
                                     ? m_AreaIcons[static_cast<std::size_t>(i)]
                                     : std::string();
        item->Init(i, icon, (*areas)[static_cast<std::size_t>(i)].display_name,
                   [this](int area) { OnViewButtonClick(area); });
        m_AreaItems.push_back(item);
    }
    if (auto prefab = context->resources.LoadPrefab(kComingSoonAsset)) {
        m_comingSoon = GetScene().Instantiate(*prefab, &container->GetTransform());
        m_comingSoon->GetTransform().SetLocalScale(glm::vec3(1.f));
    }
}

void CraftAreaForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const int opening = BeginOpening();
    // The result is null when the form is not there or is of another type. It is looked up once
    // per opening, and OnUpdate checks it before use.
    m_CachedCraftForm = dynamic_cast<CraftForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftForm));
    // The list may have been hidden when it was last used, so it is made visible and touchable
    // again.
    SetHidden(false);
    ScaleDialogIn([this, opening] {
        // A callback from an earlier opening must not enable the back key while the present one is
        // still scaling in.
        if (opening == Opening())
            EnableBackKey(true);
    });
    LayoutRows();
}

void CraftAreaForm::LayoutRows() {
    CraftFormFlow* flow = Flow();
    if (!flow)
        return;
    auto& records = flow->AreaRuntimeDatas();
    bool refreshed = false;
    for (CraftAreaRuntimeData& data : records) {
        CraftAreaItem* item = Item(data.areaIndex);
        // A record without a row keeps its dirty mark and does not count as a refresh.
        if (!data.isDirty || !item)
            continue;
        item->RefreshData(data);
        data.isDirty = false;
        refreshed = true;
    }
    // Positions depend on which areas are complete, so with no refreshed record the old layout
    // stands. Code that changes areaState must also set isDirty, or the row keeps its old look and
    // place.
    if (!refreshed)
        return;
    float y = 0.f, previous = 0.f;
    for (int i = 0; i < ItemCount(); ++i) {
        // Looks records up by position, whereas the loop above goes by areaIndex, so record i has
        // to describe area i. An area without a record gets the normal size.
        const bool complete =
            i < static_cast<int>(records.size()) &&
            records[static_cast<std::size_t>(i)].areaState == CraftAreaRuntimeData::AreaState::Complete;
        const float size = complete ? COMPLETE_CELL_SIZE : NORMAL_CELL_SIZE;
        // y is the centre of a row, and neighbouring centres lie half of both heights apart. With
        // heights of 200 and then 100, the centres are -100 and -100 - 150 = -250, so the second
        // row starts at -200, where the first ends.
        y = i == 0 ? -size / 2.f : y - (previous + size) / 2.f;
        previous = size;
        // y has already moved on, so a row that could not be made leaves a gap and the rows below
        // keep their places.
        if (CraftAreaItem* item = Item(i))
            if (RectTransform* rect = RectTransform::Of(item->GetObject()))
                rect->SetAnchoredPosition({0.f, y});
    }
    // The last row has the normal height. Continuing the example with a normal height of 100, its
    // centre is -250 - 100 = -350, and the container becomes 350 + 50 = 400 tall, the sum of the
    // three rows.
    const float comingY = y - (previous + NORMAL_CELL_SIZE) / 2.f;
    if (m_comingSoon)
        if (RectTransform* rect = RectTransform::Of(*m_comingSoon))
            rect->SetAnchoredPosition({0.f, comingY});
    // The rows scroll inside the dialog: the container is as tall as they are.
    if (RectTransform* container = Bind<RectTransform>(TransAreaContainer))
        container->SetSizeWithCurrentAnchors(1, -comingY + NORMAL_CELL_SIZE / 2.f);
}

void CraftAreaForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!TakeBackKey())
        return;
    // Back first goes to the craft form's own close-area button when that is available. Otherwise
    // it closes the list, unless the list is hidden, in which case the press has no effect.
    if (m_CachedCraftForm && m_CachedCraftForm->IsCloseAreaButtonAvailable())
        m_CachedCraftForm->OnCloseAreaButtonClick();
    else if (!m_Hidden)
        OnCloseButtonClick();
}

void CraftAreaForm::OnViewButtonClick(int areaIndex) {
    // Clicks are refused while the list is hidden, in addition to the canvas group no longer
    // taking touches.
    if (m_Hidden)
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (CraftFormFlow* flow = Flow())
        flow->ViewArea(areaIndex);
}

void CraftAreaForm::SetHidden(bool hidden) {
    m_Hidden = hidden;
    // The list stays open under the viewed area: invisible and letting touches through.
    if (CanvasGroup* group = GetCanvasGroup()) {
        // Alpha alone would make the list invisible but still let it catch touches meant for the
        // area beneath, so raycasts and interaction are switched along with it.
        group->SetAlpha(hidden ? 0.f : 1.f);
        group->SetBlocksRaycasts(!hidden);
        group->SetInteractable(!hidden);
    }
}

// Null covers both an index out of range and a row that could not be made, so callers have one
// case to check.
CraftAreaItem* CraftAreaForm::Item(int areaIndex) const {
    if (areaIndex < 0 || areaIndex >= ItemCount())
        return nullptr;
    return m_AreaItems[static_cast<std::size_t>(areaIndex)];
}

// Gives the centre of the row's view button in world coordinates. If the row, the child or its
// rect is missing the result is (0, 0), which a caller cannot tell from a real position there.
glm::vec2 CraftAreaForm::ViewButtonReferencePos(int areaIndex) const {
    CraftAreaItem* item = Item(areaIndex);
    Transform* view = item ? item->GetTransform().Find("Complete/View") : nullptr;
    RectTransform* rect = view ? RectTransform::Of(view->Object()) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

glm::vec2 CraftAreaForm::CloseButtonReferencePos() const {
    SceneObject* o = BindObject(BtnClose);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

} // namespace tc::game
