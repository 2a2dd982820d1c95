/*
 * Turns play events into running totals for a headless run and passes many of them on to an
 * optional event log. The constructor registers one object in the scene under both observer
 * interfaces, and the callbacks then update m_Stats as play goes on. Level and boss timings span
 * two calls: a start callback stores the time and OnLevelFinished subtracts it.
 */
#include "game/devtools/PlayStatsObserver.h"

#include "engine/app/EngineContext.h"
#include "engine/scene/Scene.h"
#include "game/devtools/EventLog.h"
#include "game/economy/BoostManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/workers/FellerCrowdManager.h"

#include <cmath>

namespace tc::game {

PlayStatsObserver::PlayStatsObserver(Scene& scene) : m_Scene(scene) {
    m_Scene.SetService<LevelObserver>(this);
    m_Scene.SetService<CraftObserver>(this);
}

PlayStatsObserver::~PlayStatsObserver() {
    // Another observer may have registered since, so a slot is cleared only while it still points
    // here; the two slots are checked separately.
    if (m_Scene.Service<LevelObserver>() == this)
        m_Scene.SetService<LevelObserver>(nullptr);
    if (m_Scene.Service<CraftObserver>() == this)
        m_Scene.SetService<CraftObserver>(nullptr);
}

void PlayStatsObserver::Stop(const std::string& reason) {
    if (m_StopReason.empty())
        m_StopReason = reason;
}

void PlayStatsObserver::OnLevelStarted(float gameTime) {
    ++m_Stats.levelsStarted;
    m_Stats.levelStartTime = gameTime;
    // Cleared here as well as at the finish, so a boss stage that never reached OnLevelFinished
    // can't give the next level a boss time.
    m_InBossStage = false;
    if (m_EventLog)
        m_EventLog->LevelStarted();
}

void PlayStatsObserver::OnBossStageStarted(float gameTime) {
    m_InBossStage = true;
    m_Stats.bossStageStartTime = gameTime;
}

void PlayStatsObserver::OnBossRewardPaid(std::int64_t gold) {
    ++m_Stats.bossRewardsPaid;
    m_Stats.goldEarned += BigInteger(gold);
}

void PlayStatsObserver::OnLevelFinished(float gameTime) {
    ++m_Stats.levelsFinished;
    // A level started at 10 s, with its boss stage at 40 s and its finish at 55 s, adds 45 to
    // levelSeconds and 15 to bossFightSeconds.
    m_Stats.levelSeconds.push_back(gameTime - m_Stats.levelStartTime);
    if (m_InBossStage)
        m_Stats.bossFightSeconds.push_back(gameTime - m_Stats.bossStageStartTime);
    m_InBossStage = false;
    // The log gets the gold of the whole run so far, not of this level.
    if (m_EventLog)
        m_EventLog->LevelFinished(m_Stats.goldEarned);
}

void PlayStatsObserver::OnLogsDelivered(int woodCount, std::int64_t gold) {
    m_Stats.goldEarned += BigInteger(gold);
    // The level is paid for the logs times the coin multiplier; the report counts the logs.
    GameManager* game = GameEntry::Game;
    FellerCrowdManager* crowd = game ? game->GetFellerCrowdManager() : nullptr;
    const BoostManager* boosts = crowd ? crowd->BoostManager() : nullptr;
    // With no game, crowd or boosts, or a multiplier of zero or less, woodCount is taken as it is.
    // At a multiplier of 2, a woodCount of 20 gives 10 logs.
    const float multiplier =
        boosts && boosts->CoinRewardMultiplier > 0.f ? boosts->CoinRewardMultiplier : 1.f;
    const auto logs = static_cast<std::int64_t>(std::lround(static_cast<float>(woodCount) / multiplier));
    m_Stats.logsDelivered += logs;
    if (boosts && boosts->IsDoublCoinBoosting()) {
        m_Stats.logsUnderDoubleCoin += logs;
        m_Stats.goldUnderDoubleCoin += BigInteger(gold);
    }
}

void PlayStatsObserver::OnThemeBought(float gameTime, const BigInteger& idleIncome) {
    ++m_Stats.themesBought;
    m_Stats.themeBoughtAt.push_back(gameTime);
    m_Stats.idleIncomeAtPurchase.push_back(idleIncome);
    if (m_EventLog)
        m_EventLog->ThemeBought();
}

void PlayStatsObserver::OnOfflineRewardPaid() {
    ++m_Stats.offlineRewards;
}

void PlayStatsObserver::OnRewardPaid(Reward kind, int globalLevel, const BigInteger& amount, bool settled) {
    if (m_EventLog)
        m_EventLog->RewardPaid(kind, globalLevel, amount, settled);
}

void PlayStatsObserver::OnTaskBuilt(int areaId, int taskIndex, const BigInteger& cost,
                                    const BigInteger& woodAfter) {
    ++m_Stats.tasksBuilt;
    if (m_EventLog)
        m_EventLog->TaskBuilt(areaId, taskIndex, cost, woodAfter);
}

void PlayStatsObserver::OnAreaCompleted(int areaId, const BigInteger& reward) {
    // The event carries no time, so it is read from the engine clock; without a context 0 is
    // stored, which keeps one entry per completed area.
    const auto* context = m_Scene.Service<EngineContext>();
    m_Stats.areasCompletedAt.push_back(context ? context->clock.Time() : 0.f);
    if (m_EventLog)
        m_EventLog->AreaCompleted(areaId, reward);
}

void PlayStatsObserver::OnAreaRewardPaid(int areaId, const BigInteger& amount, bool settled) {
    ++m_Stats.areaRewardsPaid;
    if (m_EventLog)
        m_EventLog->AreaRewardPaid(areaId, amount, settled);
}

} // namespace tc::game
