/*
 * Leaves all playback to one SkeletonBuild: Load keeps the path and animation name, Init resolves
 * them and hands them over, and Play and the resets only forward.
 */
#include "game/craft/SculptureAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void SculptureAnimation::Load(const PrefabFields& fields) {
    m_SkeletonPath = fields.Value("m_Skeleton", m_SkeletonPath);
    // The present value doubles as the fallback, so a prefab that omits the field keeps "build".
    m_BuildAnimation = fields.Value("m_BuildAnimation", m_BuildAnimation);
}

void SculptureAnimation::Init() {
    m_SculptureAnimationState.Init(AreaAnimationUtility::FindSkeleton(*this, m_SkeletonPath),
                                   m_BuildAnimation);
}

void SculptureAnimation::Play() {
    m_SculptureAnimationState.Play();
}

void SculptureAnimation::ResetToStart() {
    m_SculptureAnimationState.ResetToStart();
}

void SculptureAnimation::ResetToEnd() {
    m_SculptureAnimationState.ResetToEnd();
}

} // namespace tc::game
