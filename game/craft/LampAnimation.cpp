/*
 * Pairs the inherited skeletal build with an animator clip: every override runs the
 * SculptureAnimation version first and then does the same step for m_Shadow, so both start
 * together and are posed at the same end. Load has to come before Init, which turns the stored
 * paths into an animator and a clip.
 */
#include "game/craft/LampAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void LampAnimation::Load(const PrefabFields& fields) {
    SculptureAnimation::Load(fields);
    m_AnimatorPath = fields.Value("m_Animator", m_AnimatorPath);
    m_ShadowClipPath = fields.Value("m_LampShadowClip", m_ShadowClipPath);
}

void LampAnimation::Init() {
    SculptureAnimation::Init();
    m_Shadow.Init(AreaAnimationUtility::FindAnimator(*this, m_AnimatorPath),
                  AreaAnimationUtility::LoadClip(*this, m_ShadowClipPath));
}

void LampAnimation::Play() {
    SculptureAnimation::Play();
    m_Shadow.Play(ShadowState);
}

void LampAnimation::ResetToStart() {
    SculptureAnimation::ResetToStart();
    m_Shadow.Pose(true);
}

void LampAnimation::ResetToEnd() {
    SculptureAnimation::ResetToEnd();
    m_Shadow.Pose(false);
}

} // namespace tc::game
