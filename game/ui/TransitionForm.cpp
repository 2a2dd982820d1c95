/*
 * Restarts the clip and a timer on each opening and closes the form by the timer alone, whether or
 * not the clip has finished.
 */
#include "game/ui/TransitionForm.h"

#include "engine/anim/ClipPlayer.h"

namespace tc::game {

void TransitionForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Bind list: 0 = the transition animation.
    m_Animation = Bind<ClipPlayer>(0);
}

void TransitionForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_AnimationTimer = 0.0f;
    if (m_Animation)
        m_Animation->Play();
}

void TransitionForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_AnimationTimer += elapseSeconds;
    // The limit is 0.5 + 0.5 + 0.5 = 1.5 s of accumulated elapseSeconds.
    if (m_AnimationTimer > FadeInSeconds + KeepSeconds + FadeOutSeconds)
        Close();
}

} // namespace tc::game
