/*
 * Adds a delayed effect to the skeletal build: Play arms a timer, Update counts it up to
 * EffectDelay and shows the effect once, and either reset disarms it.
 */
#include "game/craft/PoolAnimation.h"

#include "engine/scene/SceneObject.h"
#include "game/craft/AreaAnimationUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void PoolAnimation::Load(const PrefabFields& fields) {
    TableAnimation::Load(fields);
    m_FxPath = fields.Value("m_fx", m_FxPath);
}

void PoolAnimation::Init() {
    TableAnimation::Init();
    m_fx = AreaAnimationUtility::FindObject(*this, m_FxPath);
}

void PoolAnimation::Play() {
    TableAnimation::Play();
    m_EnableDelay = true;
    m_DelayTimer = 0.f;
}

void PoolAnimation::Update() {
    if (!m_EnableDelay)
        return;
    m_DelayTimer += FrameTime();
    if (m_DelayTimer >= EffectDelay) {
        m_EnableDelay = false;
        SetEffectShown(true);
    }
}

void PoolAnimation::ResetToStart() {
    // Disarmed before posing, so a delay left over from Play cannot show the effect on a part that
    // was put back to its start.
    m_EnableDelay = false;
    TableAnimation::ResetToStart();
    SetEffectShown(false);
}

void PoolAnimation::ResetToEnd() {
    m_EnableDelay = false;
    TableAnimation::ResetToEnd();
    SetEffectShown(true);
}

void PoolAnimation::SetEffectShown(bool shown) {
    // The part's own object is excluded, since deactivating it would hide the whole part.
    if (m_fx && m_fx != &GetObject())
        m_fx->SetActive(shown);
}

} // namespace tc::game
