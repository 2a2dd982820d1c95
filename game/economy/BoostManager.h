#pragma once

#include "game/economy/BoostId.h"
#include "game/economy/TimedBoostDoubleCoin.h"
#include "game/economy/TimedBoostDoubleSpeed.h"
#include "game/economy/TimedBoostSquad.h"

#include <array>
#include <vector>

namespace tc::game {

class BoostLevel;

// Owns the timed boosts of the run (double coin, double speed, squad) and the multipliers they
// set, offers double speed and the squad one at a time at random intervals, and turns the saved
// timers back into running boosts at every level start. The crowd manager creates it once and
// ticks it while a level runs.
class BoostManager {
public:
    BoostManager() = default;
    BoostManager(const BoostManager&) = delete;
    BoostManager& operator=(const BoostManager&) = delete;

    // Creates the boosts; once per run. Without a level (a wiring fault, logged) nothing is ever
    // offered or started.
    void OnInit(BoostLevel* level);
    // At every level start, when workers start to spawn: resumes the saved boosts.
    void Actuate();
    // The per-frame tick; nothing before the first Actuate.
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Starts a bought boost with its configured duration (the squad: its members).
    void BeginBoost(BoostId id);
    void BeginBoost(BoostId id, float duration);
    // Offers double speed or the squad, whichever has neither an offer nor a boost running; none
    // when both do.
    void DisplayRandomBoost();

    // The double-coin boost has time left.
    bool IsDoublCoinBoosting() const { return m_DoubleCoinTimedBoost.BoostRemainSeconds() > 0.f; }
    // The boost is running (the squad: members are still to deliver).
    bool IsBoosting(BoostId id) const;
    bool IsActuated() const { return m_IsActuate; }
    bool HasLevel() const { return m_Level != nullptr; }
    // Only with a level (HasLevel).
    BoostLevel& Level() const { return *m_Level; }
    const TimedBoost& Boost(BoostId id) const;
    // Seconds until the next random offer, and whether that wait is running.
    float RandomAdsTimer() const { return m_RandomAdsTimer; }
    bool IsRandomTimerEnabled() const { return m_EnableRandomTimer; }
    // Boosts bought in this run by kind (resumed ones are not counted again).
    int BoughtCount(BoostId id) const { return m_BoughtCounts[static_cast<std::size_t>(id)]; }

    // Multiplies the logs credited per delivery (2 during double coin).
    float CoinRewardMultiplier = 1.f;
    // Multiplies every regular worker's speed (2 during double speed).
    float SpeedMultiplier = 1.f;

private:
    TimedBoost& BoostOf(BoostId id);

    BoostLevel* m_Level = nullptr;
    TimedBoostDoubleCoin m_DoubleCoinTimedBoost;
    TimedBoostDoubleSpeed m_DoubleSpeedTimedBoost;
    TimedBoostSquad m_SquadTimedBoost;
    // The right-edge column, in this order: squad, double speed.
    std::vector<TimedBoost*> m_RightBoostList;
    std::vector<TimedBoost*> m_RandomBoostHelperList;
    float m_RandomAdsTimer = 0.f;
    bool m_EnableRandomTimer = false;
    bool m_IsActuate = false;
    std::array<int, 3> m_BoughtCounts{};
};

} // namespace tc::game
