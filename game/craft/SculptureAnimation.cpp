#include "game/craft/SculptureAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void SculptureAnimation::Load(const nlohmann::json& fields) {
    m_SkeletonPath = fields.value("m_Skeleton", m_SkeletonPath);
    m_BuildAnimation = fields.value("m_BuildAnimation", m_BuildAnimation);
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
