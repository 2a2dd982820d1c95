#include "game/devtools/PlayStatsObserver.h"

#include "engine/scene/Scene.h"

namespace tc::game {

PlayStatsObserver::PlayStatsObserver(Scene& scene) : m_Scene(scene) {
    m_Scene.SetService<LevelObserver>(this);
}

PlayStatsObserver::~PlayStatsObserver() {
    if (m_Scene.Service<LevelObserver>() == this)
        m_Scene.SetService<LevelObserver>(nullptr);
}

void PlayStatsObserver::Stop(const std::string& reason) {
    if (m_StopReason.empty())
        m_StopReason = reason;
}

void PlayStatsObserver::OnLevelStarted(float gameTime) {
    ++m_Stats.levelsStarted;
    m_Stats.levelStartTime = gameTime;
}

void PlayStatsObserver::OnLevelFinished(float gameTime) {
    ++m_Stats.levelsFinished;
    m_Stats.levelSeconds.push_back(gameTime - m_Stats.levelStartTime);
}

void PlayStatsObserver::OnLogsDelivered(int woodCount, std::int64_t gold) {
    m_Stats.logsDelivered += woodCount;
    m_Stats.goldEarned += BigInteger(gold);
}

void PlayStatsObserver::OnThemeBought(float gameTime, const BigInteger& idleIncome) {
    ++m_Stats.themesBought;
    m_Stats.themeBoughtAt.push_back(gameTime);
    m_Stats.idleIncomeAtPurchase.push_back(idleIncome);
}

void PlayStatsObserver::OnOfflineRewardPaid() {
    ++m_Stats.offlineRewards;
}

} // namespace tc::game
