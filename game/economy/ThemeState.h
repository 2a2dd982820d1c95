#pragma once

#include <cstdint>

namespace tc::game {

// What a theme shows on the map, derived from the saved progress (never saved itself).
enum class ThemeState : std::int32_t {
    None = 0,     // not derived yet
    Selected = 1, // the theme being played
    Unlocked = 2, // bought earlier, not current; shows its income per second
    Priced = 3,   // the next theme, and the highest bought one is complete: can be bought
    Locked = 4,   // the next theme while the highest bought one is not complete
    Mystery = 5,  // two or more beyond the highest bought theme: hidden under the cloud
};

} // namespace tc::game
