/*
 * Advances scaled and unscaled time from one clamped delta: a negative one counts as 0, 1 s as
 * 1/3.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace tc {

void Clock::BeginFrame(double unscaledDt) {
    unscaledDt = std::clamp(unscaledDt, 0.0, kMaxFrameDelta);
    m_UnscaledDeltaTime = unscaledDt;
    m_DeltaTime = unscaledDt * m_TimeScale;
    m_UnscaledTime += unscaledDt;
    m_Time += m_DeltaTime;
    ++m_FrameCount;
}

void Clock::Reset() {
    *this = Clock{};
}

} // namespace tc
