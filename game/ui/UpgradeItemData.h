#pragma once

#include "engine/core/BigInteger.h"

namespace tc::game {

// What one upgrade button shows: the next level's price (-1 = MAX), the current level (0-based)
// and whether the gold covered the price at the last refresh.
struct UpgradeItemData {
    BigInteger price = BigInteger(-1);
    int level = 0;
    bool isAffordable = false;

    // Affordable when a further level exists and the gold covers it.
    static bool Affordable(const BigInteger& price, const BigInteger& gold) {
        return price != BigInteger(-1) && gold >= price;
    }
};

} // namespace tc::game
