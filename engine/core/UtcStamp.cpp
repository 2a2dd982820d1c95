/*
 * Converts between time_t and UTC text; Compact and ParseCompact share one format string, so a
 * stamp reads back to the same second.
 */
#include "engine/core/UtcStamp.h"

namespace tc {
namespace {

constexpr const char* kCompactFormat = "%Y%m%dT%H%M%SZ";

std::string Format(std::time_t time, const char* format) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    // With four-digit years the longer format needs 20 characters plus the terminator.
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), format, &utc);
    return buffer;
}

} // namespace

std::string UtcStamp::Compact(std::time_t time) {
    return Format(time, kCompactFormat);
}

std::optional<std::time_t> UtcStamp::ParseCompact(const std::string& text) {
    std::tm utc{};
    if (!strptime(text.c_str(), kCompactFormat, &utc))
        return std::nullopt;
    // timegm reads the fields as UTC, where mktime would apply the local zone.
    return timegm(&utc);
}

std::string UtcStamp::Iso(std::time_t time) {
    return Format(time, "%Y-%m-%dT%H:%M:%SZ");
}

} // namespace tc
