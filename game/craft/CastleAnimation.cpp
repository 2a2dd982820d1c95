/*
 * Builds a skeletal part, moves it on to an idle loop and shows an optional effect after a delay.
 * Play queues the idle behind the build, while ResetToEnd leaves the switch to the loop to a later
 * Update. Update also runs the effect timer, which Play arms and both resets disarm.
 */
#include "game/craft/CastleAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"
#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void CastleAnimation::Load(const PrefabFields& fields) {
    AreaPartAnimation::Load(fields);
    m_SkeletonPath = fields.Value("m_Skeleton", m_SkeletonPath);
    m_BuildAnimation = fields.Value("m_BuildAnimation", m_BuildAnimation);
    m_IdleAnimation = fields.Value("m_IdleAnimation", m_IdleAnimation);
    m_EffectPath = fields.Value("m_Effect", m_EffectPath);
    m_EffectDelay = fields.Value("m_EffectDelay", m_EffectDelay);
}

void CastleAnimation::Init() {
    m_CastleAnimationState.Init(AreaAnimationUtility::FindSkeleton(*this, m_SkeletonPath), m_BuildAnimation);
    // The empty path is caught here because FindObject would return the castle's own object for
    // it, and hiding the effect would then hide the castle.
    m_Effect = m_EffectPath.empty() ? nullptr : AreaAnimationUtility::FindObject(*this, m_EffectPath);
    m_HasEffect = m_Effect != nullptr;
}

void CastleAnimation::Play() {
    // An idle still pending from ResetToEnd would replace the build in the next Update.
    m_IdleNextFrame = false;
    m_CastleAnimationState.Play();
    m_CastleAnimationState.QueueLoop(m_IdleAnimation);
    if (m_HasEffect) {
        m_EnableEffectDelay = true;
        m_EffectTimer = 0.f;
    }
}

void CastleAnimation::Update() {
    if (m_IdleNextFrame) {
        m_IdleNextFrame = false;
        m_CastleAnimationState.PlayLoop(m_IdleAnimation);
    }
    if (!m_EnableEffectDelay)
        return;
    m_EffectTimer += FrameTime();
    if (m_EffectTimer >= m_EffectDelay) {
        m_EnableEffectDelay = false;
        SetEffectShown(true);
    }
}

void CastleAnimation::ResetToStart() {
    // Cleared so that Update cannot start the idle loop over the unbuilt pose.
    m_IdleNextFrame = false;
    if (m_HasEffect) {
        m_EnableEffectDelay = false;
        m_EffectTimer = 0.f;
        SetEffectShown(false);
    }
    m_CastleAnimationState.ResetToStart();
}

void CastleAnimation::ResetToEnd() {
    if (m_HasEffect) {
        m_EnableEffectDelay = false;
        m_EffectTimer = 0.f;
        SetEffectShown(true);
    }
    m_CastleAnimationState.ResetToEnd();
    m_IdleNextFrame = true;
}

bool CastleAnimation::IsIdling() const {
    SkeletonAnimation* skeleton = m_CastleAnimationState.Skeleton();
    auto entry = skeleton ? skeleton->State().GetCurrent(0) : nullptr;
    // The time scale matters as well as the name, since a pose frozen by ResetSkeleton has a scale
    // of zero.
    return entry && entry->animationName == m_IdleAnimation && entry->timeScale > 0.f;
}

void CastleAnimation::SetEffectShown(bool shown) {
    if (m_Effect)
        m_Effect->SetActive(shown);
}

} // namespace tc::game
