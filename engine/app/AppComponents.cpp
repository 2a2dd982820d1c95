/*
 * Gives scene components access to the engine's clock, input and procedure machine through the
 * EngineContext registered as a scene service. BaseComponent looks the context up once in Awake;
 * until then its setters do nothing and its getters return -1 for the frame rate and 1 for the
 * speed. FsmComponent looks it up on each call.
 */
#include "engine/app/BaseComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/app/FsmComponent.h"

namespace tc {

void BaseComponent::Awake() {
    FrameworkComponent::Awake();
    m_Context = GetScene().Service<EngineContext>();
}

int BaseComponent::FrameRate() const {
    return m_Context ? m_Context->clock.TargetFrameRate() : -1;
}
void BaseComponent::SetFrameRate(int fps) {
    if (m_Context)
        m_Context->clock.SetTargetFrameRate(fps);
}
float BaseComponent::GameSpeed() const {
    return m_Context ? m_Context->clock.TimeScale() : 1.f;
}
void BaseComponent::SetGameSpeed(float speed) {
    if (m_Context)
        m_Context->clock.SetTimeScale(speed);
}
bool BaseComponent::IsGamePaused() const {
    return m_Paused;
}
void BaseComponent::PauseGame() {
    if (m_Paused)
        return;
    // Must be read before the speed drops to 0. The m_Paused check above keeps a second pause from
    // saving that 0.
    m_SpeedBeforePause = GameSpeed();
    SetGameSpeed(0.f);
    m_Paused = true;
}
void BaseComponent::ResumeGame() {
    if (!m_Paused)
        return;
    m_Paused = false;
    SetGameSpeed(m_SpeedBeforePause);
}
void BaseComponent::SetNeverSleep(bool never) {
    if (m_Context)
        m_Context->input.SetNeverSleep(never);
}

ProcedureManager& FsmComponent::Procedures() const {
    return GetScene().Service<EngineContext>()->procedures;
}

void FsmComponent::Update() {
    if (!m_Started)
        return;
    auto& clock = GetScene().GetClock();
    Procedures().Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void FsmComponent::LateUpdate() {
    if (m_Started)
        return;
    // Update precedes LateUpdate within a frame, so procedures get their first Update one frame
    // after m_Start ran.
    m_Started = true;
    if (m_Start)
        m_Start(Procedures());
}

} // namespace tc
