#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace tc {

// A UTC instant written to the second, for file names and saved records.
class UtcStamp {
public:
    // "20261225T101500Z": sorts as time does and fits in a file name.
    static std::string Compact(std::time_t time);
    // The instant a Compact stamp names; none when the text is not one.
    static std::optional<std::time_t> ParseCompact(const std::string& text);
    // "2026-12-25T10:15:00Z" (ISO 8601), for files a person reads.
    static std::string Iso(std::time_t time);
};

} // namespace tc
