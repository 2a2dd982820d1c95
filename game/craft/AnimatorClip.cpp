/*
 * Wraps an animator and a clip so that part animations can play the build or hold one of its end
 * frames; a missing animator or clip makes the call do nothing.
 */
#include "game/craft/AnimatorClip.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/craft/AreaAnimationUtility.h"

namespace tc::game {

void AnimatorClip::Init(Animator* animator, std::shared_ptr<const AnimationClip> clip) {
    m_Animator = animator;
    m_Clip = std::move(clip);
}

void AnimatorClip::Play(const std::string& state) {
    if (!m_Animator)
        return;
    m_Animator->SetEnabled(true);
    m_Animator->Play(state);
}

void AnimatorClip::Play() {
    if (m_Clip)
        Play(m_Clip->Name());
}

void AnimatorClip::Pose(bool toStart) {
    if (!m_Animator)
        return;
    // Switched off before sampling, since a running animator would write over the pose; Play
    // switches it on again.
    m_Animator->SetEnabled(false);
    AreaAnimationUtility::SampleClip(m_Clip.get(), m_Animator->GetTransform(), toStart);
}

} // namespace tc::game
