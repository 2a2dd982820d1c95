#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace tc::game {

// The readable dump of a save: one line per key, "KEY<tab>KIND<tab>VALUE", the player data's
// array keys followed by a "<tab>= [...]" line of their decoded elements. The save tools print
// it and the debug panel writes it beside the profile.
class SaveDump {
public:
    static std::string Write(const PreferenceStore& store);
};

} // namespace tc::game
