#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace tc {

class EngineContext;

// The framework's base component: frame rate, time scale and the application's run state.
class BaseComponent : public FrameworkComponent {
public:
    int FrameRate() const;
    void SetFrameRate(int fps);
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePaused() const;
    void PauseGame();
    void ResumeGame();
    // Never lets the screen sleep.
    void SetNeverSleep(bool never);

protected:
    void Awake() override;

private:
    EngineContext* m_Context = nullptr;
    float m_SpeedBeforePause = 1.f;
    bool m_Paused = false;
};

} // namespace tc
