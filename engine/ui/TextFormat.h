#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace tc {

// Fills numbered placeholders: TextFormat::Format("Lv.{0}", 3) == "Lv.3". A pattern that does not
// fit its arguments is returned unchanged (and logged) rather than throwing.
struct TextFormat {
    template <typename... Args> static std::string Format(std::string_view pattern, const Args&... args) {
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error& e) {
            ReportBadPattern(pattern, e.what());
            return std::string(pattern);
        }
    }

private:
    static void ReportBadPattern(std::string_view pattern, const char* reason);
};

} // namespace tc
