#pragma once

#include "engine/core/BigInteger.h"

#include <cstdint>
#include <vector>

namespace tc::game {

// What a run of the game did, for the headless report: counted by PlayStatsObserver as the
// level controller and the craft areas report it.
struct PlayStats {
    int levelsStarted = 0;
    int levelsFinished = 0;
    // Logs brought to the trucks (a double-coin delivery counts its logs once).
    std::int64_t logsDelivered = 0;
    BigInteger goldEarned;
    // The part of the deliveries paid while the double-coin boost ran.
    std::int64_t logsUnderDoubleCoin = 0;
    BigInteger goldUnderDoubleCoin;
    // Game seconds from each level's start to its game over, in order.
    std::vector<float> levelSeconds;
    float levelStartTime = 0.f;
    // Boss levels: game seconds from the boss stage (every normal tree down) to the game over.
    std::vector<float> bossFightSeconds;
    float bossStageStartTime = 0.f;
    int bossRewardsPaid = 0;
    int themesBought = 0;
    int offlineRewards = 0;
    // Game seconds from the run's start to each theme purchase, and the idle income per second
    // right after it.
    std::vector<float> themeBoughtAt;
    std::vector<BigInteger> idleIncomeAtPurchase;
    // Craft tasks built, the game seconds each area was completed at, and the area rewards paid
    // (a settled one too).
    int tasksBuilt = 0;
    std::vector<float> areasCompletedAt;
    int areaRewardsPaid = 0;
};

} // namespace tc::game
