#pragma once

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
};

} // namespace tc::game
