/*
 * Pauses the level when a dialog opens and resumes it as soon as leaving begins, before the panel
 * has shrunk. OnOpen resets the flags and scales the panel in, OnUpdate turns a back press into a
 * close click, and BeginLeaving lets only the first one through. The opening number keeps
 * callbacks from an earlier opening from acting on the current one.
 */
#include "game/ui/DialogForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/data/Constant.h"
#include "game/data/UISoundId.h"
#include "game/ui/HudLevelFlow.h"

namespace tc::game {

void DialogForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (HudLevelFlow* flow = GetScene().Service<HudLevelFlow>())
        flow->PauseGame();
    m_HardwareButtonEnabled = false;
    m_IsCloseButtonClicked = false;
    const int opening = ++m_Opening;
    SceneObject* dialog = Dialog();
    auto* tweens = GetScene().Service<TweenManager>();
    // With nothing to animate, no completion callback will come, so the back key is enabled here;
    // otherwise it would stay off.
    if (dialog == nullptr || tweens == nullptr) {
        m_HardwareButtonEnabled = true;
        return;
    }
    Transform& t = dialog->GetTransform();
    tweens->Complete(&t);
    t.SetLocalScale(glm::vec3(0.f));
    tweens->Scale(t, 1.f, ScaleSeconds).SetEase(Ease::OutBack).OnComplete([this, opening] {
        if (opening == m_Opening)
            m_HardwareButtonEnabled = true;
    });
}

void DialogForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (m_HardwareButtonEnabled && input != nullptr && input->BackPressed()) {
        input->ResetInputAxes();
        OnCloseButtonClick();
    }
}

bool DialogForm::BeginLeaving() {
    if (m_IsCloseButtonClicked)
        return false;
    m_HardwareButtonEnabled = false;
    // Set before the game resumes, so a second click cannot resume it twice.
    m_IsCloseButtonClicked = true;
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (HudLevelFlow* flow = GetScene().Service<HudLevelFlow>())
        flow->ResumeGame();
    return true;
}

void DialogForm::OnCloseButtonClick() {
    if (!BeginLeaving())
        return;
    ScaleOutAndClose(Dialog(), ScaleSeconds, [this, opening = m_Opening] { return opening == m_Opening; });
}

} // namespace tc::game
