#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/ThemeState.h"

namespace tc::game {

// The runtime record of one theme on the map.
struct ThemeData {
    int themeIndex = 0;
    ThemeState currentState = ThemeState::None;
    // Gold per second the theme earns while not played; computed for Selected and Unlocked only.
    BigInteger averageIncomes;
    bool isComplete = false;
    // Set by every refresh; the map clears it once it has redrawn the theme's button.
    bool isDirty = false;
};

} // namespace tc::game
