#pragma once

#include "engine/core/BigInteger.h"

#include <cstdint>

namespace tc::game {

// What the video tree's gold bonus is computed from.
struct VideoTreeBonusInputs {
    bool abTest = false;
    // A/B test on: the crowd's next speed and count prices (-1 = no further level), the last speed
    // price and count price 79 standing in for them at the maximum.
    BigInteger speedCost{-1};
    BigInteger countCost{-1};
    BigInteger lastSpeedCost{0};
    BigInteger countCost79{0};
    // A/B test off: the level's gold, the count and capacity levels and the theme's caps.
    std::int64_t goldReward = 0;
    int countLevel = 0;
    int capacityLevel = 0;
    int maxCountLevel = 0;
    int maxCapacityLevel = 0;
};

// The gold a watched video pays for a felled video tree: it grows with the upgrades.
class VideoTreeBonus {
public:
    static BigInteger Calculate(const VideoTreeBonusInputs& in);
};

} // namespace tc::game
