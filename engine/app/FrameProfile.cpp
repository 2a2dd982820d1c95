/*
 * Measures how long each phase of a frame takes and keeps one record per section, that of its
 * costliest frame by thread CPU time. BeginFrame must come first, since it clears the phase times
 * and sets both starting points; each Mark then charges the time since the previous one, and
 * EndFrame compares the result with the section's record. Phase times are wall time, so they can
 * add up to more than the CPU time.
 */
#include "engine/app/FrameProfile.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace tc {

namespace {

double MsBetween(FrameProfile::Clock::time_point a, FrameProfile::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

double FrameProfile::ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000,000 ns give 2500.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

FramePhase FrameProfile::Frame::Slowest() const {
    // On a tie max_element returns the first, so the earlier phase wins. The array index is the
    // enum value.
    auto it = std::max_element(phaseMs.begin(), phaseMs.end());
    return static_cast<FramePhase>(it - phaseMs.begin());
}

std::string_view FrameProfile::Name(FramePhase phase) {
    switch (phase) {
    case FramePhase::Input:
        return "input";
    case FramePhase::FixedUpdate:
        return "fixed update";
    case FramePhase::Update:
        return "update";
    case FramePhase::Routines:
        return "routines";
    case FramePhase::LateUpdate:
        return "late update";
    case FramePhase::Tweens:
        return "tweens";
    case FramePhase::Events:
        return "events";
    case FramePhase::UI:
        return "UI";
    case FramePhase::Render:
        return "render";
    case FramePhase::Destroy:
        return "destroy";
    case FramePhase::EndOfFrame:
        return "end of frame";
    case FramePhase::SceneChange:
        return "scene change";
    case FramePhase::HostAndSound:
        return "host and sound";
    case FramePhase::Count:
        break;
    }
    return "?";
}

void FrameProfile::BeginFrame() {
    m_Current.phaseMs.fill(0.0);
    m_CpuStartMs = ThreadCpuMs();
    m_Last = Clock::now();
}

void FrameProfile::Mark(FramePhase phase) {
    auto now = Clock::now();
    // Adds instead of assigning, so a phase marked twice in a frame keeps both spans.
    m_Current.phaseMs[static_cast<std::size_t>(phase)] += MsBetween(m_Last, now);
    m_Last = now;
}

void FrameProfile::EndFrame(std::int64_t frame, double gameTime) {
    ++m_Frames;
    const double cpu = ThreadCpuMs() - m_CpuStartMs;
    double total = 0.0;
    for (double ms : m_Current.phaseMs)
        total += ms;
    std::string section = m_Classify ? m_Classify() : std::string("all");
    Frame& record = m_Slowest[section];
    // A new section's record has frame -1 and is filled whatever its time. After that only a
    // higher CPU time replaces it: with 8 ms stored, another 8 ms frame is dropped and a 12 ms one
    // is kept.
    if (record.frame >= 0 && cpu <= record.cpuMs)
        return;
    record = m_Current;
    record.frame = frame;
    record.gameTime = gameTime;
    record.totalMs = total;
    record.cpuMs = cpu;
}

std::string FrameProfile::Describe(const Frame& frame) {
    FramePhase phase = frame.Slowest();
    return fmt::format("frame {} at {:.2f} game s: {:.2f} ms ({:.2f} ms CPU), most of it in {} ({:.2f} ms)",
                       frame.frame, frame.gameTime, frame.totalMs, frame.cpuMs, Name(phase),
                       frame.phaseMs[static_cast<std::size_t>(phase)]);
}

} // namespace tc
