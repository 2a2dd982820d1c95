/*
 * Plays one clip on the part's own animator and switches a list of effect objects with it: on when
 * the build plays, off in both still states. Init has to follow Load, because it resolves the
 * paths read there.
 */
#include "game/craft/Area02RoadAnimation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void Area02RoadAnimation::Load(const PrefabFields& fields) {
    // The base reads m_Duration, which would otherwise keep its default of 1 s.
    AreaPartAnimation::Load(fields);
    m_ClipPath = fields.Value("m_Clip", m_ClipPath);
    m_FxPaths = AreaAnimationUtility::Paths(fields, "m_FXs");
}

void Area02RoadAnimation::Init() {
    m_Clip.Init(AreaAnimationUtility::FindAnimator(*this, ""),
                AreaAnimationUtility::LoadClip(*this, m_ClipPath));
    m_FXs = AreaAnimationUtility::FindObjects(*this, m_FxPaths);
}

void Area02RoadAnimation::Play() {
    m_Clip.Play();
    AreaAnimationUtility::SetActive(m_FXs, true);
}

void Area02RoadAnimation::ResetToStart() {
    m_Clip.Pose(true);
    AreaAnimationUtility::SetActive(m_FXs, false);
}

void Area02RoadAnimation::ResetToEnd() {
    m_Clip.Pose(false);
    AreaAnimationUtility::SetActive(m_FXs, false);
}

} // namespace tc::game
