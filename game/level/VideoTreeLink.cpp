/*
 * Collects the figures for the video tree's bonus from the controller, the crowd, the cost tables
 * and the player data, and serves the dialog that offers the bonus. Each source may be null, in
 * which case its fields keep the defaults of VideoTreeBonusInputs. Nothing is cached, so every
 * call reflects the current state of the game.
 */
#include "game/level/VideoTreeLink.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/data/DataManager.h"
#include "game/entry/GameEntry.h"
#include "game/forest/TreeManager.h"
#include "game/forest/VideoTreeManager.h"
#include "game/level/GameManager.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

VideoTreeBonusInputs VideoTreeLink::BonusInputs() const {
    VideoTreeBonusInputs in;
    in.abTest = m_Game.ABTestEnabled();
    if (const FellerCrowdManager* crowd = m_Game.GetFellerCrowdManager()) {
        in.speedCost = crowd->CurrentSpeedCost;
        in.countCost = crowd->CurrentCountCost;
    }
    const auto& speedCosts = DataManager::FellerSpeedCostList();
    const auto& countCosts = DataManager::FellerCountCostList();
    // The last entry is the price of the final speed upgrade in the list; an empty list gives 0.
    in.lastSpeedCost = BigInteger(speedCosts.empty() ? 0 : speedCosts.back());
    // Index 79 needs at least 80 entries. A shorter list falls back to its last entry, for example
    // index 49 of 50, and an empty one to 0, so the lookup stays in range.
    in.countCost79 = BigInteger(countCosts.size() > kMaxedCountCostIndex ? countCosts[kMaxedCountCostIndex]
                                : countCosts.empty()                     ? 0
                                                                         : countCosts.back());
    if (m_Game.CurrentLevelRow())
        in.goldReward = m_Game.CurrentLevelRow()->gold_reward;
    if (m_Game.CurrentThemeRow()) {
        in.maxCountLevel = m_Game.CurrentThemeRow()->max_count_level;
        in.maxCapacityLevel = m_Game.CurrentThemeRow()->max_capacity_level;
    }
    if (const PlayerData* player = m_Game.GetPlayerData()) {
        in.countLevel = player->CountLevel();
        in.capacityLevel = player->CapacityLevel();
    }
    return in;
}

// A dialog that fails to open is only logged, and the felled event is sent either way.
void VideoTreeLink::OfferVideoTreeBonus() {
    if (!UIExtension::OpenUIForm(GameEntry::UI, UIFormId::VideoTreeForm))
        Log::Warning("The video tree dialog did not open; the game goes on without it.");
    Platform::FlurryLogEventMap(FlurryId::VideoTreeFelled);
}

PlayerData* VideoTreeLink::GetPlayerData() {
    return m_Game.GetPlayerData();
}

BigInteger VideoTreeLink::CurrentVideoTreeReward() {
    // Either manager may be null, and the reward then reads as 0.
    const TreeManager* trees = m_Game.GetTreeManager();
    const VideoTreeManager* video = trees ? trees->VideoTreeManager() : nullptr;
    return video ? video->CurrentRewad() : BigInteger(0);
}

void VideoTreeLink::PauseGame() {
    m_Game.PauseGame();
}

void VideoTreeLink::ResumeGame() {
    m_Game.ResumeGame();
}

} // namespace tc::game
