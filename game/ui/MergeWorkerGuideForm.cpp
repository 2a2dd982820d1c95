#include "game/ui/MergeWorkerGuideForm.h"

#include "engine/app/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {

// Press, carry, hold at the target, then gone until the next press (fractions of a cycle).
constexpr float kPressEnd = 0.15f;
constexpr float kCarryEnd = 0.65f;
constexpr float kHoldEnd = 0.85f;

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void MergeWorkerGuideForm::Awake() {
    MaskGuideForm::Awake();
    m_Hand = Tips() ? Tips()->Find("Hand") : nullptr;
    if (m_Hand)
        m_HandRest = m_Hand->LocalPosition();
}

void MergeWorkerGuideForm::OnOpen(const std::any& userData) {
    MaskGuideForm::OnOpen(userData);
    m_Args = {};
    if (const auto* args = std::any_cast<MaskGuideArgs>(&userData))
        m_Args = *args;
    m_Time = 0.0f;
}

void MergeWorkerGuideForm::Update() {
    if (!m_Args.drag || !m_Hand || !Tips()) {
        MaskGuideForm::Update();
        return;
    }
    auto* context = GetScene().Service<EngineContext>();
    m_Time += context ? context->clock.UnscaledDeltaTime() : 0.0f;
    float phase = std::fmod(m_Time, DragCycleSeconds) / DragCycleSeconds;
    float carried = SmoothStep((phase - kPressEnd) / (kCarryEnd - kPressEnd));
    // The hand's rest offset puts its fingertip on the tip's position; keep that offset.
    glm::vec3 fingertip = m_Args.dragFrom + (m_Args.dragTo - m_Args.dragFrom) * carried;
    m_Hand->SetLocalPosition(fingertip - TipsPosition() + m_HandRest);
    m_Hand->Object().SetActive(phase < kHoldEnd);
}

} // namespace tc::game
