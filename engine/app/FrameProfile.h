#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tc {

// The phases of a frame, in the order EngineContext::RunFrame runs them.
enum class FramePhase {
    Input,
    FixedUpdate,
    Update,
    Routines,
    LateUpdate,
    Tweens,
    Events,
    UI,
    Render,
    Destroy,
    EndOfFrame,
    SceneChange,
    HostAndSound,
    Count
};

// Times each phase of every frame and keeps the slowest frame of each section of the run (a
// section is what the classifier says a frame was: "gameplay", "loading"...), so a report can
// say which frame hitched and which phase took the time. Frames are ranked by the CPU time of
// the thread, so a frame the system merely kept waiting (a busy machine) does not pass for a
// hitch of ours. Only a context given one pays for the clock reads.
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        std::int64_t frame = -1;
        double gameTime = 0.0;
        double totalMs = 0.0;
        double cpuMs = 0.0;
        std::array<double, static_cast<std::size_t>(FramePhase::Count)> phaseMs{};
        // The phase that took the most of this frame.
        FramePhase Slowest() const;
    };

    static std::string_view Name(FramePhase phase);
    // The CPU time this thread has used, in milliseconds.
    static double ThreadCpuMs();

    // Names the section a frame belongs to; asked at the end of every frame, so it must be cheap.
    void SetClassifier(std::function<std::string()> classify) { m_Classify = std::move(classify); }

    void BeginFrame();
    // The time since the last mark goes to this phase.
    void Mark(FramePhase phase);
    void EndFrame(std::int64_t frame, double gameTime);

    const std::map<std::string, Frame>& Slowest() const { return m_Slowest; }
    std::int64_t FramesTimed() const { return m_Frames; }
    // "frame N at S game s: X ms, most of it in PHASE (Y ms)".
    static std::string Describe(const Frame& frame);

private:
    std::function<std::string()> m_Classify;
    std::map<std::string, Frame> m_Slowest;
    Frame m_Current;
    Clock::time_point m_Last;
    double m_CpuStartMs = 0.0;
    std::int64_t m_Frames = 0;
};

} // namespace tc
