/*
 * Fits one SkeletonBuild to the part interface: Load and Init let the base class go first, then
 * read and bind the skeleton, while Play and the resets forward to m_PoolAnimationState, which
 * derived parts can reach as well.
 */
#include "game/craft/TableAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void TableAnimation::Load(const PrefabFields& fields) {
    AreaPartAnimation::Load(fields);
    m_SkeletonPath = fields.Value("m_Skeleton", m_SkeletonPath);
    m_BuildAnimation = fields.Value("m_BuildAnimation", m_BuildAnimation);
}

void TableAnimation::Init() {
    AreaPartAnimation::Init();
    m_PoolAnimationState.Init(AreaAnimationUtility::FindSkeleton(*this, m_SkeletonPath), m_BuildAnimation);
}

void TableAnimation::Play() {
    m_PoolAnimationState.Play();
}

void TableAnimation::ResetToStart() {
    m_PoolAnimationState.ResetToStart();
}

void TableAnimation::ResetToEnd() {
    m_PoolAnimationState.ResetToEnd();
}

} // namespace tc::game
