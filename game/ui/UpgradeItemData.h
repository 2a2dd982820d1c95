#pragma once

#include "engine/core/BigInteger.h"

namespace tc::game {

// What one upgrade button shows: the next level's price (-1 = MAX), the current level (0-based)
// and whether the level-up's query allowed it at the last refresh.
struct UpgradeItemData {
    BigInteger price = BigInteger(-1);
    int level = 0;
    bool isAffordable = false;
};

} // namespace tc::game
