/*
 * Controls a skeleton through the time scale of its animation state and through track 0. Init
 * stops time, Play and PlayLoop set it running again. A null skeleton is accepted and turns the
 * later calls into no-ops.
 */
#include "game/craft/SkeletonBuild.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/craft/AreaAnimationUtility.h"

namespace tc::game {

void SkeletonBuild::Init(SkeletonAnimation* skeleton, std::string buildAnimation) {
    m_Skeleton = skeleton;
    m_BuildAnimation = std::move(buildAnimation);
    if (m_Skeleton)
        m_Skeleton->State().SetTimeScale(0.f);
}

void SkeletonBuild::Play() {
    if (!m_Skeleton)
        return;
    m_Skeleton->State().SetTimeScale(1.f);
    m_Skeleton->State().SetAnimation(0, m_BuildAnimation, false);
}

// Posed at once, so a part spawned in the middle of a frame is never drawn in its model's pose.
void SkeletonBuild::ResetToStart() {
    if (!m_Skeleton)
        return;
    AreaAnimationUtility::ResetSkeleton(m_Skeleton->State(), m_BuildAnimation, true);
    // A step of zero applies the pose without advancing time.
    m_Skeleton->Step(0.f);
}

void SkeletonBuild::ResetToEnd() {
    if (!m_Skeleton)
        return;
    AreaAnimationUtility::ResetSkeleton(m_Skeleton->State(), m_BuildAnimation, false);
    m_Skeleton->Step(0.f);
}

void SkeletonBuild::PlayLoop(const std::string& animation) {
    if (!m_Skeleton)
        return;
    // Drops the build and whatever was queued behind it, so the loop starts alone.
    m_Skeleton->State().ClearTracks();
    m_Skeleton->State().SetTimeScale(1.f);
    m_Skeleton->State().SetAnimation(0, animation, true);
}

void SkeletonBuild::QueueLoop(const std::string& animation) {
    // The time scale is left as it is, so the loop is reached only if Play has set time running.
    if (m_Skeleton)
        m_Skeleton->State().AddAnimation(0, animation, true, 0.f);
}

} // namespace tc::game
