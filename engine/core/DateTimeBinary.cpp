/*
 * Packs a time into 64 bits, a kind in the top two and the ticks in the rest, and reads the ticks
 * back.
 */
#include "engine/core/DateTimeBinary.h"

namespace tc {

namespace {
constexpr std::uint64_t kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
constexpr std::uint64_t kLocalKind = 2;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTimeBinary::TicksPerSecond>>;
} // namespace

std::int64_t DateTimeBinary::TicksOf(TimePoint time) {
    const std::int64_t sinceEpoch = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    // Compared before UnixEpochTicks is added, so the sum can't overflow and stays within 0 to
    // MaxTicks.
    if (sinceEpoch < -UnixEpochTicks)
        return 0;
    if (sinceEpoch > MaxTicks - UnixEpochTicks)
        return MaxTicks;
    return sinceEpoch + UnixEpochTicks;
}

std::int64_t DateTimeBinary::ToLocalBinary(TimePoint time) {
    // Kind 2 sets the sign bit, so the result is negative.
    return static_cast<std::int64_t>((kLocalKind << kKindShift) | static_cast<std::uint64_t>(TicksOf(time)));
}

std::optional<std::int64_t> DateTimeBinary::TicksOfBinary(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Kind 3 is not a kind the form has.
    if ((bits >> kKindShift) == 3)
        return std::nullopt;
    // The kind is dropped; ticks of any accepted kind come back unconverted.
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > MaxTicks)
        return std::nullopt;
    return ticks;
}

} // namespace tc
