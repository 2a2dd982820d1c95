#include "game/craft/LampAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void LampAnimation::Load(const PrefabFields& fields) {
    m_SkeletonPath = fields.Value("m_Skeleton", m_SkeletonPath);
    m_BuildAnimation = fields.Value("m_BuildAnimation", m_BuildAnimation);
    m_AnimatorPath = fields.Value("m_Animator", m_AnimatorPath);
    m_ShadowClipPath = fields.Value("m_LampShadowClip", m_ShadowClipPath);
}

void LampAnimation::Init() {
    m_LampleAnimationState.Init(AreaAnimationUtility::FindSkeleton(*this, m_SkeletonPath), m_BuildAnimation);
    m_Shadow.Init(AreaAnimationUtility::FindAnimator(*this, m_AnimatorPath),
                  AreaAnimationUtility::LoadClip(*this, m_ShadowClipPath));
}

void LampAnimation::Play() {
    m_LampleAnimationState.Play();
    m_Shadow.Play(ShadowState);
}

void LampAnimation::ResetToStart() {
    m_LampleAnimationState.ResetToStart();
    m_Shadow.Pose(true);
}

void LampAnimation::ResetToEnd() {
    m_LampleAnimationState.ResetToEnd();
    m_Shadow.Pose(false);
}

} // namespace tc::game
