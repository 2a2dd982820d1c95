#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tc::game {

// One analytics event as the analytics table gives it: name, parameter name, parameter value.
struct FlurryEvent {
    std::string key;
    std::string param;
    std::string value;

    // The table's row for the id; the data manager logs a missing one.
    static std::optional<FlurryEvent> Find(int flurryId);
    // Replaces every "{0}" in the pattern with the text.
    static std::string Fill(std::string_view pattern, std::string_view text);
};

} // namespace tc::game
