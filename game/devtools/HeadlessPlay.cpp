#include "game/devtools/HeadlessPlay.h"

#include "engine/app/EngineContext.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/workers/FellerCrowdManager.h"

#include <fmt/format.h>

namespace tc::game {

HeadlessPlay::HeadlessPlay(EngineContext& context, bool autobuy) : m_Context(context), m_AutoBuy(autobuy) {
    m_Hook = context.AddStageHook(FrameStage::EndOfFrame, [this] { Step(); });
}

HeadlessPlay::~HeadlessPlay() {
    m_Context.RemoveStageHook(m_Hook);
}

GameManager* HeadlessPlay::Game() const {
    return GameEntry::Game;
}

void HeadlessPlay::Step() {
    GameManager* game = Game();
    if (!m_AutoBuy || !game || game->IsGameOver || !game->m_FellerCrowdManager || !game->GetPlayerData())
        return;
    FellerCrowdManager& crowd = *game->m_FellerCrowdManager;
    if (!crowd.IsActuated())
        return;
    const BigInteger& gold = game->GetPlayerData()->Gold();
    const BigInteger* costs[3] = {&crowd.CurrentSpeedCost, &crowd.CurrentCountCost,
                                  &crowd.CurrentCapacityCost};
    int cheapest = -1;
    for (int i = 0; i < 3; ++i) {
        const BigInteger& cost = *costs[i];
        if (cost < BigInteger(0) || cost > gold)
            continue;
        if (cheapest < 0 || cost < *costs[cheapest])
            cheapest = i;
    }
    if (cheapest < 0)
        return;
    if (cheapest == 0)
        crowd.LevelUpSpeed();
    else if (cheapest == 1)
        crowd.LevelUpCount();
    else
        crowd.LevelUpCapacity();
    ++m_Upgrades;
    ++m_UpgradesByKind[cheapest];
}

std::string HeadlessPlay::Report(double wallSeconds) const {
    GameManager* game = Game();
    if (!game)
        return "Report: the level controller never started.\n";
    const PlayStats& s = game->Stats;
    double simulated = m_Context.clock.TimePrecise();
    std::string out;
    out += fmt::format("Levels started: {}, finished: {}\n", s.levelsStarted, s.levelsFinished);
    out += fmt::format("Logs delivered: {}\n", s.logsDelivered);
    out += fmt::format("Gold earned: {} ({})\n", s.goldEarned.ToString(),
                       NumberUtility::GetDisplayNumber(s.goldEarned));
    if (auto* player = game->GetPlayerData())
        out += fmt::format("Gold now: {}, diamonds: {}, level {} of theme {}\n", player->Gold().ToString(),
                           player->Diamond().ToString(), player->CurrentThemeLevel() + 1,
                           player->CurrentTheme() + 1);
    for (std::size_t i = 0; i < s.levelSeconds.size(); ++i)
        out += fmt::format("Level {} took {:.1f} game s\n", i + 1, s.levelSeconds[i]);
    if (m_AutoBuy)
        out += fmt::format("Upgrades bought: {} (speed {}, count {}, capacity {})\n", m_Upgrades,
                           m_UpgradesByKind[0], m_UpgradesByKind[1], m_UpgradesByKind[2]);
    if (!game->StopReason.empty())
        out += "Stopped: " + game->StopReason + "\n";
    double speed = wallSeconds > 0 ? simulated / wallSeconds : 0;
    out += fmt::format("Simulation speed: {:.0f} game s per wall s\n", speed);
    return out;
}

} // namespace tc::game
