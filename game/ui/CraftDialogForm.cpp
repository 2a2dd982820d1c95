/*
 * Runs the shared opening and closing of a craft dialog's panel. BeginOpening clears both flags
 * and raises the opening number, so it has to come before ScaleDialogIn and before anything
 * enables the back key. The first close latches until the next BeginOpening.
 */
#include "game/ui/CraftDialogForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/data/UISoundId.h"

namespace tc::game {

int CraftDialogForm::BeginOpening() {
    m_HardwareButtonEnabled = false;
    m_IsCloseButtonClicked = false;
    return ++m_Opening;
}

bool CraftDialogForm::ScaleDialogIn(std::function<void()> done) {
    SceneObject* dialog = Dialog();
    if (!dialog)
        return false;
    Transform& t = dialog->GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens) {
        t.SetLocalScale(glm::vec3(1.f));
        done();
        return true;
    }
    // An earlier tween on this transform goes before the scale is zeroed, or both would write it.
    tweens->Kill(&t, true);
    t.SetLocalScale(glm::vec3(0.f));
    tweens->Scale(t, 1.f, DialogSeconds).SetEase(Ease::OutBack).OnComplete(std::move(done));
    return true;
}

bool CraftDialogForm::TakeBackKey() {
    auto* input = GetScene().Service<Input>();
    if (!m_HardwareButtonEnabled || !input || !input->BackPressed())
        return false;
    input->ResetInputAxes();
    return true;
}

void CraftDialogForm::OnCloseButtonClick() {
    if (m_IsCloseButtonClicked)
        return;
    m_IsCloseButtonClicked = true;
    m_HardwareButtonEnabled = false;
    PlayUISound(UISoundId::ButtonClickSoundId);
    // The number is copied at the click: after a reopening, 3 no longer equals 4 and the close is
    // refused.
    ScaleOutAndClose(Dialog(), DialogSeconds,
                     [this, opening = m_Opening] { return opening == m_Opening && Visible(); });
}

} // namespace tc::game
