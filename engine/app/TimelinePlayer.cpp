/*
 * Feeds a scripted timeline into the engine's input through a hook on the Input stage and acts on
 * the events that come back. Apply runs inside the frame, while AnswerProbes is called by the
 * runner after it, so probe labels wait in m_Probes in between.
 */
#include "engine/app/TimelinePlayer.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"

#include <csignal>
#include <unistd.h>

namespace tc {

TimelinePlayer::TimelinePlayer(EngineContext& context, InputTimeline timeline, Probe probe,
                               InputTimeline::Shows shows, bool beginFrame)
    : m_Context(context), m_Timeline(std::move(timeline)), m_Probe(std::move(probe)),
      m_Shows(std::move(shows)), m_BeginFrame(beginFrame) {
    m_Hook = m_Context.AddStageHook(FrameStage::Input, [this] { Apply(); });
}

TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::Apply() {
    // Has to precede the timeline's events, or it would clear the input they just set.
    if (m_BeginFrame)
        m_Context.input.BeginFrame();
    std::int64_t frame = m_Context.clock.FrameCount();
    auto before = m_Timeline.Waiting();
    auto events = m_Timeline.Apply(frame, m_Context.input, m_Shows);
    auto after = m_Timeline.Waiting();
    if (before && !after)
        Log::Info("Timeline: '{}' shown at frame {}", *before, frame);
    // Restarts the count only when the awaited label changes: a wait first seen at frame 40 still
    // reports 40 at frame 41.
    if (after && after != before)
        m_WaitingSince = frame;
    for (const auto& event : events) {
        switch (event.action) {
        case InputTimeline::Action::Quit:
            m_Context.Quit();
            break;
        case InputTimeline::Action::Probe:
            m_Probes.push_back(event.label);
            break;
        case InputTimeline::Action::Screenshot:
            if (m_Screenshot)
                m_Screenshot(event.label);
            else
                Log::Warning("Timeline: no window, so no screenshot {} on frame {}", event.label, frame);
            break;
        case InputTimeline::Action::Kill:
            Log::Warning("Timeline kill at frame {}", frame);
            // SIGKILL cannot be caught and runs no destructors, so the log has to be shut down
            // first.
            Log::Shutdown();
            ::kill(::getpid(), SIGKILL);
            break;
        default:
            break;
        }
    }
}

void TimelinePlayer::ReportUnmetAwait() const {
    if (auto waiting = m_Timeline.Waiting())
        Log::Warning("Timeline: still waiting for '{}' (since frame {}) when the run ended", *waiting,
                     m_WaitingSince);
}

void TimelinePlayer::AnswerProbes() {
    for (const auto& label : m_Probes)
        if (m_Probe)
            m_Probe(label);
    // Cleared even without a probe callback, so labels do not pile up.
    m_Probes.clear();
}

} // namespace tc
