#pragma once

#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tc {

class EngineContext;

// Runs the game without a window: a fixed 1/60 s step, the scripted input timeline, and a
// one-line summary at the end.
class HeadlessRunner {
public:
    struct Options {
        std::int64_t frames = -1; // run this many frames (or until quit)
        double seconds = -1;      // or this many simulated seconds
        std::optional<InputTimeline> timeline;
        // Checked after every frame; true ends the run early.
        std::function<bool()> stop;
        // Answers the timeline's probes after their frame, and its awaits.
        std::function<void(const std::string& label)> probe;
        InputTimeline::Shows shows;
    };
    struct Result {
        std::int64_t frames = 0;
        double simulatedSeconds = 0;
        double wallSeconds = 0;
    };

    static constexpr double kStep = 1.0 / 60.0;

    explicit HeadlessRunner(EngineContext& context) : m_Context(context) {}
    Result Run(Options options);
    // The summary line: frames, simulated seconds, wall seconds, speed.
    static std::string Summary(const Result& result);

private:
    EngineContext& m_Context;
};

} // namespace tc
