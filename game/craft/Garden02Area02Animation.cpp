/*
 * Plays a left and a right animator together, each with its own clip and state, and switches one
 * shared set of effect objects on with them. Init resolves the paths that Load stored, so it has
 * to come after Load and before Play or a reset. Both sides start in the same call, so no timer is
 * kept between frames.
 */
#include "game/craft/Garden02Area02Animation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void Garden02Area02Animation::Load(const PrefabFields& fields) {
    AreaPartAnimation::Load(fields);
    m_LeftPath = fields.Value("m_LeftAnimator", m_LeftPath);
    m_RightPath = fields.Value("m_RightAnimator", m_RightPath);
    m_LeftClipPath = fields.Value("m_LeftBushClip", m_LeftClipPath);
    m_RightClipPath = fields.Value("m_RightBushClip", m_RightClipPath);
    m_FxPaths = AreaAnimationUtility::Paths(fields, "m_FXs");
}

void Garden02Area02Animation::Init() {
    m_Left.Init(AreaAnimationUtility::FindAnimator(*this, m_LeftPath),
                AreaAnimationUtility::LoadClip(*this, m_LeftClipPath));
    m_Right.Init(AreaAnimationUtility::FindAnimator(*this, m_RightPath),
                 AreaAnimationUtility::LoadClip(*this, m_RightClipPath));
    m_FXs = AreaAnimationUtility::FindObjects(*this, m_FxPaths);
}

void Garden02Area02Animation::Play() {
    m_Left.Play(LeftState);
    m_Right.Play(RightState);
    AreaAnimationUtility::SetActive(m_FXs, true);
}

void Garden02Area02Animation::Pose(bool toStart) {
    m_Left.Pose(toStart);
    m_Right.Pose(toStart);
    // The effects go with playback only, so the start and end poses both switch them off.
    AreaAnimationUtility::SetActive(m_FXs, false);
}

void Garden02Area02Animation::ResetToStart() {
    Pose(true);
}

void Garden02Area02Animation::ResetToEnd() {
    Pose(false);
}

} // namespace tc::game
