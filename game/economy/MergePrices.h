#pragma once

#include "engine/core/BigInteger.h"

#include <string_view>

namespace tc::game {

// The board's money rules that are pure arithmetic: which level the quick buy offers, what the
// diamond parachute pays and what the trash can gives back.
class MergePrices {
public:
    // The stored price of a character made by merging.
    static constexpr std::string_view MergedPrice = "-1";
    static constexpr std::string_view NoPrice = "0";

    // The quick-buy level for the highest level reached: 0 up to 3, 1 at 4, then max - 4.
    static int QuickBuySkinIndex(int maxUnlockedSkinLevel);
    // 2.5 x the quick-buy price, rounded up.
    static BigInteger ParachuteReward(const BigInteger& quickBuyPrice);
    // Half the price paid, rounded up. A merged character ("-1") refunds half its level's
    // current price. Text that is not a whole number (a damaged save) and negative amounts
    // refund nothing.
    static BigInteger DeleteRefund(std::string_view storedPrice, const BigInteger& currentLevelPrice);
};

} // namespace tc::game
