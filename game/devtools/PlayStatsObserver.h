#pragma once

#include "game/devtools/PlayStats.h"
#include "game/economy/CraftObserver.h"
#include "game/level/LevelObserver.h"

#include <string>

namespace tc {
class Scene;
}

namespace tc::game {

class EventLog;

// Counts what a run did for the headless report, and why play stopped when it did.
class PlayStatsObserver final : public LevelObserver, public CraftObserver {
public:
    // Watches the level controller and the craft areas of this scene until destroyed.
    explicit PlayStatsObserver(Scene& scene);
    ~PlayStatsObserver() override;
    PlayStatsObserver(const PlayStatsObserver&) = delete;
    PlayStatsObserver& operator=(const PlayStatsObserver&) = delete;

    const PlayStats& Stats() const { return m_Stats; }
    // Empty while play can go on; the first reason given wins.
    const std::string& StopReason() const { return m_StopReason; }
    void Stop(const std::string& reason);
    // Also writes what it sees to this log (none by default).
    void SetEventLog(EventLog* log) { m_EventLog = log; }

    void OnLevelStarted(float gameTime) override;
    void OnLevelFinished(float gameTime) override;
    void OnLogsDelivered(int woodCount, std::int64_t gold) override;
    void OnBossStageStarted(float gameTime) override;
    void OnBossRewardPaid(std::int64_t gold) override;
    void OnThemeBought(float gameTime, const BigInteger& idleIncome) override;
    void OnOfflineRewardPaid() override;
    void OnRewardPaid(Reward kind, int globalLevel, const BigInteger& amount, bool settled) override;

    void OnTaskBuilt(int areaId, int taskIndex, const BigInteger& cost, const BigInteger& woodAfter) override;
    void OnAreaCompleted(int areaId, const BigInteger& reward) override;
    void OnAreaRewardPaid(int areaId, const BigInteger& amount, bool settled) override;

private:
    Scene& m_Scene;
    PlayStats m_Stats;
    std::string m_StopReason;
    bool m_InBossStage = false;
    EventLog* m_EventLog = nullptr;
};

} // namespace tc::game
