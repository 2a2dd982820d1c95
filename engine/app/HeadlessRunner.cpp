/*
 * Runs frames back to back at a fixed simulated step, without waiting for real time, until the
 * frame limit, a quit request or the stop callback ends the loop. Input comes from a
 * TimelinePlayer when a timeline is given.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/app/EngineContext.h"
#include "engine/app/TimelinePlayer.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace tc {

HeadlessRunner::Result HeadlessRunner::Run(Options options) {
    std::int64_t frames = options.frames;
    // An explicit frame count wins over seconds: 2.5 s becomes 150 frames. Rounding keeps a
    // quotient just under a whole number from losing a frame. With both negative there is no
    // limit.
    if (frames < 0 && options.seconds >= 0)
        frames = static_cast<std::int64_t>(std::llround(options.seconds / kStep));
    auto start = std::chrono::steady_clock::now();
    Result result;
    std::optional<TimelinePlayer> player;
    ListenerHandle hook;
    if (options.timeline)
        player.emplace(m_Context, std::move(*options.timeline), options.probe, options.shows, true);
    else
        hook = m_Context.AddStageHook(FrameStage::Input, [this] { m_Context.input.BeginFrame(); });
    while ((frames < 0 || result.frames < frames) && !m_Context.quitRequested) {
        m_Context.RunFrame(kStep);
        ++result.frames;
        if (player)
            player->AnswerProbes();
        if (options.stop && options.stop())
            break;
    }
    hook.Reset();
    if (player)
        player->ReportUnmetAwait();
    result.simulatedSeconds = static_cast<double>(result.frames) * kStep;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string HeadlessRunner::Summary(const Result& r) {
    double speed = r.wallSeconds > 0 ? r.simulatedSeconds / r.wallSeconds : 0;
    return fmt::format("Headless run: {} frames, {:.2f} simulated s, {:.3f} wall s, {:.0f}x real time",
                       r.frames, r.simulatedSeconds, r.wallSeconds, speed);
}

} // namespace tc
