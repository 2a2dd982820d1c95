#pragma once

#include <cstdint>

namespace tc {

// Frame time of the game. Scaled time follows timeScale (the boss's slow motion); unscaled and
// real time do not. Headless runs advance it by a fixed step so a run is reproducible.
class Clock {
public:
    // Starts a new frame that lasted unscaledDt seconds of real time.
    void BeginFrame(double unscaledDt);
    void Reset();

    float DeltaTime() const { return static_cast<float>(m_DeltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_UnscaledDeltaTime); }
    // Scaled seconds since start.
    float Time() const { return static_cast<float>(m_Time); }
    double TimePrecise() const { return m_Time; }
    float UnscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    // Real seconds since start; in headless runs the simulated real time.
    float RealtimeSinceStartup() const { return static_cast<float>(m_UnscaledTime); }
    double RealtimePrecise() const { return m_UnscaledTime; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.f ? 0.f : scale; }
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float dt) { m_FixedDeltaTime = dt; }
    // Frames begun so far; the first frame is 1.
    std::int64_t FrameCount() const { return m_FrameCount; }
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

    // The longest frame the simulation accepts; longer stalls are clamped so agents and bodies
    // do not jump.
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

private:
    double m_DeltaTime = 0;
    double m_UnscaledDeltaTime = 0;
    double m_Time = 0;
    double m_UnscaledTime = 0;
    float m_TimeScale = 1.f;
    float m_FixedDeltaTime = 0.02f;
    std::int64_t m_FrameCount = 0;
    int m_TargetFrameRate = -1;
};

} // namespace tc
