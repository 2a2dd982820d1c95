#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tc {

// The saves' 64-bit date form: 100-ns ticks since 0001-01-01 00:00 of the UTC instant in the low
// 62 bits, the kind in the top two (local time = top bit set). Dates are kept as ticks: the
// whole calendar range does not fit the system clock's nanoseconds.
class DateTimeBinary {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01, and of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The ticks of an instant, clamped to the calendar range.
    static std::int64_t TicksOf(TimePoint time);
    // The local-time form of an instant.
    static std::int64_t ToLocalBinary(TimePoint time);
    // The ticks of a saved value; none for a value that is no valid date.
    static std::optional<std::int64_t> TicksOfBinary(std::int64_t value);
};

} // namespace tc
