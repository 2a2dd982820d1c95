/*
 * Adds the offset to the fixed instant too, when one is set.
 */
#include "engine/core/WallClock.h"

namespace tc {

WallClock::TimePoint WallClock::Now() const {
    return (m_FixedNow ? *m_FixedNow : std::chrono::system_clock::now()) + m_Offset;
}

} // namespace tc
