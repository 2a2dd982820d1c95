#pragma once

#include <chrono>
#include <optional>

namespace tc {

// The calendar time the game reads as "now": the system clock moved forward by an offset (a
// headless run that pretends the player was away), or a fixed instant set by a test.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const;
    void SetOffset(std::chrono::seconds offset) { m_Offset = offset; }
    std::chrono::seconds Offset() const { return m_Offset; }
    void SetFixedNow(std::optional<TimePoint> now) { m_FixedNow = now; }

private:
    std::chrono::seconds m_Offset{0};
    std::optional<TimePoint> m_FixedNow;
};

} // namespace tc
