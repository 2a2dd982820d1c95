/*
 * Computes the board's prices in whole numbers, rounding up by adding to the dividend before
 * dividing.
 */
#include "game/economy/MergePrices.h"

namespace tc::game {

int MergePrices::QuickBuySkinIndex(int maxUnlockedSkinLevel) {
    if (maxUnlockedSkinLevel <= 3)
        return 0;
    if (maxUnlockedSkinLevel == 4)
        return 1;
    // A maximum of 10 offers level 6.
    return maxUnlockedSkinLevel - 4;
}

BigInteger MergePrices::ParachuteReward(const BigInteger& quickBuyPrice) {
    // A price of 3 gives (75 + 9) / 10 = 8, from 7.5.
    return (quickBuyPrice * BigInteger(25) + BigInteger(9)) / BigInteger(10);
}

BigInteger MergePrices::DeleteRefund(std::string_view storedPrice, const BigInteger& currentLevelPrice) {
    const BigInteger paid =
        storedPrice == MergedPrice ? currentLevelPrice : BigInteger::ParseOr(storedPrice, BigInteger(0));
    if (paid <= BigInteger(0))
        return BigInteger(0);
    // A price of 5 refunds 3.
    return (paid + BigInteger(1)) / BigInteger(2);
}

} // namespace tc::game
