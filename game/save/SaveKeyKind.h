#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <optional>
#include <string_view>

namespace tc::game {

// The kind of store value each key of the game is saved as: big numbers and arrays are text,
// booleans, markers and the halves of a long are ints, boost times and volumes floats. The save
// tools refuse to write a known key as another kind.
class SaveKeyKind {
public:
    // Nothing for a key the game does not know.
    static std::optional<PreferenceStore::Kind> Of(std::string_view key);
    static const char* Name(PreferenceStore::Kind kind);
};

} // namespace tc::game
