#pragma once

#include "engine/core/BigInteger.h"
#include "engine/core/ListenerHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tc {
class EngineContext;
}

namespace tc::game {

class GameManager;
class PlayStatsObserver;

// Watches headless play for a running, uncovered level in which nothing happens — no log
// delivered, no gold, no hit on a tree or the boss, no form opened or closed — for kQuietSeconds
// of game time, and reports each such stall once, in the log and in the headless report, with
// what every worker is doing.
class StallWatchdog {
public:
    static constexpr float kQuietSeconds = 120.f;

    struct Stall {
        int globalLevelIndex = -1;
        // Game seconds since the level started when the stall was reported.
        float levelSeconds = 0.f;
        // One line per worker: state, why it runs, where it is and where it heads.
        std::vector<std::string> workers;
    };

    // Hooks the end of every frame of the context; reads what happened from the run's counts.
    StallWatchdog(EngineContext& context, const PlayStatsObserver& observer);
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    const std::vector<Stall>& Stalls() const { return m_Stalls; }
    // The report lines: "Stalls: none", or one block per stall.
    std::string Report() const;
    // What every worker of the running level is doing, one line each.
    static std::vector<std::string> DescribeWorkers(const GameManager& game);

private:
    void Observe();
    bool LevelRunsUncovered(const GameManager& game) const;
    std::vector<int> OpenForms() const;

    EngineContext& m_Context;
    const PlayStatsObserver& m_Observer;
    ListenerHandle m_Hook;
    // What was last seen; any change counts as something happening.
    std::int64_t m_LastLogs = -1;
    BigInteger m_LastGold;
    std::vector<int> m_LastForms;
    int m_LastLevelsStarted = -1;
    float m_LastBossHp = -1.f;
    float m_LastTreeHp = -1.f;
    float m_QuietSeconds = 0.f;
    bool m_Reported = false;
    std::vector<Stall> m_Stalls;
};

} // namespace tc::game
