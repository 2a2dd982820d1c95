#pragma once

#include "engine/core/BigInteger.h"

#include <cstdint>

namespace tc::game {

// Watches the level controller from outside (the headless report). Optional: the controller
// finds it as the scene's LevelObserver service and plays the same without one.
class LevelObserver {
public:
    virtual ~LevelObserver() = default;

    // A level's play has begun / ended (game over), at this game time.
    virtual void OnLevelStarted(float gameTime) = 0;
    virtual void OnLevelFinished(float gameTime) = 0;
    // Logs reached a truck and paid this much gold.
    virtual void OnLogsDelivered(int woodCount, std::int64_t gold) = 0;
    // Every normal tree of a boss level is down (or the level resumed there), at this game time.
    virtual void OnBossStageStarted(float /*gameTime*/) {}
    // The boss's coins paid its reward.
    virtual void OnBossRewardPaid(std::int64_t /*gold*/) {}
    // A theme was bought at this game time; the idle income per second after it.
    virtual void OnThemeBought(float gameTime, const BigInteger& idleIncome) = 0;
    // A collected offline reward was paid.
    virtual void OnOfflineRewardPaid() = 0;

    // The rewards that must be paid exactly once, however the game is killed and restarted.
    enum class Reward { LevelFinish, Boss, Offline };
    // A reward was added to the player data, for this global level (-1 for none); settled: paid
    // at a restart for a level finished in an earlier run.
    virtual void OnRewardPaid(Reward /*kind*/, int /*globalLevel*/, const BigInteger& /*amount*/,
                              bool /*settled*/) {}
};

} // namespace tc::game
