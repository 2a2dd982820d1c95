#include "game/platform/FlurryEvent.h"

namespace tc::game {

std::optional<FlurryEvent> FlurryEvent::Find(int) {
    // The analytics table is not loaded by this build yet; nothing is sent.
    return std::nullopt;
}

std::string FlurryEvent::Fill(std::string_view pattern, std::string_view text) {
    std::string out;
    out.reserve(pattern.size() + text.size());
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += text;
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace tc::game
