/*
 * Looks up analytics events by id as copies of the table's texts, and fills their placeholders.
 */
#include "game/platform/FlurryEvent.h"

#include "game/data/DataManager.h"

namespace tc::game {

std::optional<FlurryEvent> FlurryEvent::Find(int flurryId) {
    const DRFlurry* row = DataManager::GetDRFlurryById(flurryId);
    if (!row)
        return std::nullopt;
    return FlurryEvent{row->key, row->param, row->value};
}

std::string FlurryEvent::Fill(std::string_view pattern, std::string_view text) {
    std::string out;
    out.reserve(pattern.size() + text.size());
    for (std::size_t i = 0; i < pattern.size();) {
        // Inserted text is not scanned again, so a "{0}" inside it stays as it is. "a{0}b" with
        // "x" gives "axb".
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
