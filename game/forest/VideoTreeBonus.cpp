/*
 * Computes the video tree's gold either as two fifths of the next speed and count prices, or as
 * the level's gold scaled by the count and capacity levels against their caps.
 */
#include "game/forest/VideoTreeBonus.h"

#include "game/numbers/NumberUtility.h"

namespace tc::game {

BigInteger VideoTreeBonus::Calculate(const VideoTreeBonusInputs& in) {
    if (in.abTest) {
        const BigInteger none(-1);
        const BigInteger& s = in.speedCost == none ? in.lastSpeedCost : in.speedCost;
        const BigInteger& c = in.countCost == none ? in.countCost79 : in.countCost;
        return NumberUtility::CeilToBigInteger(BigInteger(2) * (s + c), BigInteger(5));
    }
    // A theme without caps would divide by zero; it pays nothing instead.
    if (in.maxCountLevel <= 0 || in.maxCapacityLevel <= 0)
        return BigInteger(0);
    // The added 1 makes level 0 pay too: 100 gold at level 0 with a cap of 10 gives 100 / 10 = 10.
    const BigInteger count(in.goldReward * (static_cast<std::int64_t>(in.countLevel) + 1));
    const BigInteger capacity(in.goldReward * (static_cast<std::int64_t>(in.capacityLevel) + 1));
    return NumberUtility::CeilToBigInteger(count, BigInteger(in.maxCountLevel)) +
           NumberUtility::CeilToBigInteger(capacity, BigInteger(in.maxCapacityLevel));
}

} // namespace tc::game
