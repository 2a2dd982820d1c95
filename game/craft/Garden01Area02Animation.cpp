/*
 * Plays a two-stage animation on four animators: the top pair starts at once, and the bottom pair
 * follows when a frame timer runs past BottomDelay. Load only stores paths from the prefab fields,
 * so it has to run before Init, which turns them into clips, animators and effect objects. Play
 * arms the timer that Update advances, and both resets go through Pose, which disarms it.
 */
#include "game/craft/Garden01Area02Animation.h"

#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void Garden01Area02Animation::Load(const PrefabFields& fields) {
    AreaPartAnimation::Load(fields);
    m_TopLeftPath = fields.Value("m_TopLeftAnimator", m_TopLeftPath);
    m_TopRightPath = fields.Value("m_TopRightAnimator", m_TopRightPath);
    m_BottomLeftPath = fields.Value("m_BottomLeftAnimator", m_BottomLeftPath);
    m_BottomRightPath = fields.Value("m_BottomRightAnimator", m_BottomRightPath);
    m_TopClipPath = fields.Value("m_TopBushClip", m_TopClipPath);
    // The key must match the prefab field letter for letter, "Botton" included.
    m_BottomClipPath = fields.Value("m_BottonBushClip", m_BottomClipPath);
    m_TopFxPaths = AreaAnimationUtility::Paths(fields, "m_TopFXs");
    m_BottomFxPaths = AreaAnimationUtility::Paths(fields, "m_BottomFXs");
}

void Garden01Area02Animation::Init() {
    auto top = AreaAnimationUtility::LoadClip(*this, m_TopClipPath);
    auto bottom = AreaAnimationUtility::LoadClip(*this, m_BottomClipPath);
    m_TopLeft.Init(AreaAnimationUtility::FindAnimator(*this, m_TopLeftPath), top);
    m_TopRight.Init(AreaAnimationUtility::FindAnimator(*this, m_TopRightPath), top);
    m_BottomLeft.Init(AreaAnimationUtility::FindAnimator(*this, m_BottomLeftPath), bottom);
    m_BottomRight.Init(AreaAnimationUtility::FindAnimator(*this, m_BottomRightPath), bottom);
    m_TopFXs = AreaAnimationUtility::FindObjects(*this, m_TopFxPaths);
    m_BottomFXs = AreaAnimationUtility::FindObjects(*this, m_BottomFxPaths);
}

void Garden01Area02Animation::Play() {
    m_TopLeft.Play(TopState);
    m_TopRight.Play(TopState);
    AreaAnimationUtility::SetActive(m_TopFXs, true);
    m_BottomStarted = false;
    m_EnableDelay = true;
    m_DelayTimer = 0.f;
}

void Garden01Area02Animation::Update() {
    if (!m_EnableDelay)
        return;
    m_DelayTimer += FrameTime();
    // The test is strict: with 0.3 s frames the timer reads 0.3, 0.6, then 0.9, so the bottom pair
    // starts on the third update.
    if (m_DelayTimer <= BottomDelay)
        return;
    m_EnableDelay = false;
    m_BottomStarted = true;
    m_BottomLeft.Play(BottomState);
    m_BottomRight.Play(BottomState);
    AreaAnimationUtility::SetActive(m_BottomFXs, true);
}

void Garden01Area02Animation::Pose(bool toStart) {
    // Cancels a bottom start still pending from Play; otherwise a later Update would play the
    // bottom pair over the pose set here.
    m_EnableDelay = false;
    m_TopLeft.Pose(toStart);
    m_TopRight.Pose(toStart);
    m_BottomLeft.Pose(toStart);
    m_BottomRight.Pose(toStart);
    AreaAnimationUtility::SetActive(m_TopFXs, false);
    AreaAnimationUtility::SetActive(m_BottomFXs, false);
}

void Garden01Area02Animation::ResetToStart() {
    Pose(true);
}

void Garden01Area02Animation::ResetToEnd() {
    Pose(false);
}

} // namespace tc::game
