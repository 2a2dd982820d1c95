/*
 * Refresh stores both ratios and restarts the timer, then Update feeds frame time to Step, which
 * interpolates linearly until the time is up.
 */
#include "game/ui/HPBar.h"

#include "engine/core/Clock.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tc::game {

void HPBar::Load(const PrefabFields& fields) {
    Component::Load(fields);
    m_SliderPath = fields.Value("slider", m_SliderPath);
}

void HPBar::Awake() {
    SceneObject* holder = &GetObject();
    if (!m_SliderPath.empty()) {
        Transform* found = GetObject().GetTransform().Find(m_SliderPath);
        // A path that matches nothing leaves the bar without a slider; it does not fall back to
        // this object.
        holder = found ? &found->Object() : nullptr;
    }
    m_HPBar = holder ? holder->GetComponent<Slider>() : nullptr;
}

float HPBar::Value() const {
    return m_HPBar ? m_HPBar->Value() : m_CachedFromeValue;
}

void HPBar::Refresh(float fromHPRatio, float toHPRatio) {
    if (m_HPBar)
        m_HPBar->SetValue(fromHPRatio);
    m_CachedFromeValue = fromHPRatio;
    m_CachedTotValue = toHPRatio;
    m_SmoothTimer = 0.f;
    m_RefreshDisplay = true;
}

void HPBar::Step(float elapseSeconds) {
    if (!m_RefreshDisplay)
        return;
    // Checked before time is added, so the frame that reaches the target is still drawn and the
    // next one ends the glide.
    if (m_SmoothTimer >= AnimationSeconds) {
        m_RefreshDisplay = false;
        return;
    }
    m_SmoothTimer += elapseSeconds;
    float t = std::min(m_SmoothTimer / AnimationSeconds, 1.f);
    // From 0.8 to 0.5, after 0.15 s t is 0.5 and the value 0.65.
    float value = m_CachedFromeValue + (m_CachedTotValue - m_CachedFromeValue) * t;
    if (m_HPBar)
        m_HPBar->SetValue(value);
}

void HPBar::Update() {
    Step(GetScene().GetClock().DeltaTime());
}

} // namespace tc::game
