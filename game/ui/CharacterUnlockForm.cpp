/*
 * Fills and animates the dialog for a newly reached level. OnOpen takes the stats from the row in
 * the user data, but the level number and the row to compare with from the merge manager's player.
 * Both buttons and the back key end in OnCloseButtonClick, which shrinks the body before closing.
 * m_Opening numbers the openings, and the tween callbacks compare it with the number they
 * captured, so one left from an earlier opening has no effect.
 */
#include "game/ui/CharacterUnlockForm.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/DRFeller.h"
#include "game/data/UISoundId.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"
#include "game/save/PlayerData.h"

#include <fmt/format.h>

#include <array>

namespace tc::game {

void CharacterUnlockForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Bind<Button>(BtnClose))
        b->AddListener([this] { OnCloseButtonClick(); });
    if (auto* b = Bind<Button>(BtnOk))
        b->AddListener([this] { OnCloseButtonClick(); });
}

void CharacterUnlockForm::RefreshAttribute(Text* text, int from, int to) {
    if (text == nullptr)
        return;
    // Going from 40 to 55 gives "+15%", while 40 to 40 or 40 to 30 hides the text.
    if (from >= to) {
        text->GetObject().SetActive(false);
        return;
    }
    // An earlier opening may have hidden this text, so it has to be switched on again.
    text->GetObject().SetActive(true);
    text->SetText(fmt::format("+{}%", to - from));
}

void CharacterUnlockForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Closing = false;
    // A refusal the board was still showing is not this dialog's; it has no advert to be refused.
    if (GameEntry::Hint)
        GameEntry::Hint->HideHint();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a DRFeller* without const would not be recognised and would count as no row.
    const DRFeller* const* rowPtr = std::any_cast<const DRFeller*>(&userData);
    const DRFeller* row = rowPtr != nullptr ? *rowPtr : nullptr;
    CharacterMergeManager* manager = GetScene().Service<CharacterMergeManager>();
    // The maximum is zero-based, so 4 is shown as "Lv.5". Without a manager it falls back to 0 and
    // the label reads "Lv.1".
    const int maximum = manager != nullptr ? manager->Player().MaxUnlockedSkinLevel() : 0;

    if (auto* level = Bind<Text>(TxtLevel))
        level->SetText(fmt::format("Lv.{}", maximum + 1));
    if (auto* model = Bind<RawImage>(RawModel)) {
        const MergeBoardView* view = manager != nullptr ? manager->View() : nullptr;
        model->SetTextureId(view != nullptr ? view->CharacterRenderTextureId() : 0);
    }
    // Without a row the bars and gains are left untouched, and the dialog still opens and can be
    // closed.
    if (row == nullptr) {
        Log::Warning("CharacterUnlockForm opened without a worker row");
    } else {
        // The order speed, workers, capacity, damage must match the enum, because the loops reach
        // the bars and gain texts by adding i to ImgSpeedBar and TxtSpeedGain. Reordering one side
        // alone would put stats on the wrong bars.
        const std::array<int, 4> values{row->speed_display, row->workers_display, row->capacity_display,
                                        row->damage_display};
        for (int i = 0; i < 4; ++i) {
            // The display stats are percentages: 55 fills 0.55 of the bar.
            if (auto* bar = Bind<Image>(ImgSpeedBar + i))
                bar->SetFillAmount(static_cast<float>(values[static_cast<std::size_t>(i)]) / 100.f);
        }
        // The row below is chosen from the player's maximum, not from the row passed in, so the
        // gains make sense when that row belongs to the maximum level. At maximum 0 there is no
        // level below and all four gains are hidden.
        const DRFeller* below =
            maximum >= 1 && manager != nullptr ? manager->CharacterRow(maximum - 1) : nullptr;
        for (int i = 0; i < 4; ++i) {
            Text* gain = Bind<Text>(TxtSpeedGain + i);
            if (below == nullptr) {
                if (gain != nullptr)
                    gain->GetObject().SetActive(false);
                continue;
            }
            const std::array<int, 4> from{below->speed_display, below->workers_display,
                                          below->capacity_display, below->damage_display};
            RefreshAttribute(gain, from[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)]);
        }
    }

    // The back key stays off until the body has finished growing.
    m_HardwareButtonEnabled = false;
    const int opening = ++m_Opening;
    SceneObject* body = BindObject(TransBody);
    auto* tweens = GetScene().Service<TweenManager>();
    // With nothing to animate no callback would come to enable the back key, so it is enabled at
    // once.
    if (body == nullptr || tweens == nullptr) {
        m_HardwareButtonEnabled = true;
        return;
    }
    Transform& t = body->GetTransform();
    // A tween still running on the body would fight the new one over the scale, so it is removed
    // before the scale is set to zero.
    tweens->Kill(&t);
    t.SetLocalScale(glm::vec3(0.f));
    tweens->Scale(t, 1.f, 0.4f).SetEase(Ease::OutBack).OnComplete([this, opening] {
        if (opening == m_Opening)
            m_HardwareButtonEnabled = true;
    });
}

void CharacterUnlockForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (m_HardwareButtonEnabled && input != nullptr && input->BackPressed()) {
        // The press is cleared before closing so that it is not acted on a second time.
        input->ResetInputAxes();
        OnCloseButtonClick();
    }
}

void CharacterUnlockForm::OnCloseButtonClick() {
    // The close and OK buttons both lead here; the first press wins.
    if (m_Closing)
        return;
    // Stays set until the next OnOpen, so further presses during the 0.3 s shrink are ignored.
    m_Closing = true;
    m_HardwareButtonEnabled = false;
    PlayUISound(UISoundId::ButtonClickSoundId);
    const int opening = m_Opening;
    SceneObject* body = BindObject(TransBody);
    auto* tweens = GetScene().Service<TweenManager>();
    if (body == nullptr || tweens == nullptr) {
        Close();
        return;
    }
    Transform& t = body->GetTransform();
    tweens->Kill(&t);
    tweens->Scale(t, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([this, opening] {
        // If the form was opened again during the shrink, the numbers differ and the new opening
        // is not closed.
        if (opening == m_Opening)
            Close();
    });
}

} // namespace tc::game
