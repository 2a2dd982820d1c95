#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/input/InputTimeline.h"

#include <functional>
#include <string>
#include <vector>

namespace tc {

class EngineContext;

// Plays a scripted input timeline into a running game, frame by frame, for the headless and the
// windowed runner alike: touches and the back key go to the input in the Input stage, a quit asks
// the game to stop, a kill ends the process at once, and probes are answered once their frame is
// done.
class TimelinePlayer {
public:
    using Probe = std::function<void(const std::string& label)>;

    // beginFrame: also clears last frame's input (the headless runner has no window to do it).
    TimelinePlayer(EngineContext& context, InputTimeline timeline, Probe probe, InputTimeline::Shows shows,
                   bool beginFrame);
    ~TimelinePlayer();
    TimelinePlayer(const TimelinePlayer&) = delete;
    TimelinePlayer& operator=(const TimelinePlayer&) = delete;

    // Where "screenshot" lines go; without a window they are logged and skipped.
    void SetScreenshot(std::function<void(const std::string& file)> screenshot) {
        m_Screenshot = std::move(screenshot);
    }
    // Call after each frame.
    void AnswerProbes();
    // Logs what the timeline still waits for, if anything (a run that ended too early).
    void ReportUnmetAwait() const;

private:
    void Apply();

    EngineContext& m_Context;
    InputTimeline m_Timeline;
    Probe m_Probe;
    InputTimeline::Shows m_Shows;
    std::function<void(const std::string& file)> m_Screenshot;
    bool m_BeginFrame;
    std::int64_t m_WaitingSince = -1;
    ListenerHandle m_Hook;
    std::vector<std::string> m_Probes;
};

} // namespace tc
