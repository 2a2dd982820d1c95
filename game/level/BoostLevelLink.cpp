/*
 * Passes the timed boosts' requests on to the game manager, the feller crowd and the main menu.
 * Nothing is cached here: the targets are looked up on each call, so a crowd or menu that doesn't
 * exist yet makes the call do nothing or return 0 or null. BoostPlayerData is the exception, as it
 * returns a reference and needs the player data to be there.
 */
#include "game/level/BoostLevelLink.h"

#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/TimedBoostButton.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

PlayerData& BoostLevelLink::BoostPlayerData() {
    // The crowd that ticks the boosts starts only once the player data has loaded.
    return *m_Game.GetPlayerData();
}

const DefaultConfig& BoostLevelLink::BoostConfig() const {
    return m_Game.GetDefaultConfig();
}

Random& BoostLevelLink::BoostRandom() {
    return m_Game.GetScene().GetRandom();
}

void BoostLevelLink::UpdateCrowdSpeed(UpdateSpeedType updateType) {
    if (FellerCrowdManager* crowd = m_Game.GetFellerCrowdManager())
        crowd->UpdateSpeed(updateType);
}

void BoostLevelLink::SpawnSquad() {
    if (FellerCrowdManager* crowd = m_Game.GetFellerCrowdManager())
        crowd->SpawnSquad();
}

int BoostLevelLink::SquadSize() const {
    const FellerCrowdManager* crowd = m_Game.GetFellerCrowdManager();
    const PlayerData* player = m_Game.GetPlayerData();
    const auto& rows = DataManager::DrFellers();
    // The skin indexes the feller rows, so a value outside the table has no row to calculate from
    // and gives 0.
    if (!crowd || !player || player->CurrentSkin() < 0 ||
        player->CurrentSkin() >= static_cast<int>(rows.size()))
        return 0;
    return crowd->CalculateSquadCount(*rows[static_cast<std::size_t>(player->CurrentSkin())]);
}

void BoostLevelLink::SetTruckDoubleCoinEffectState(bool isActive) {
    m_Game.SetTruckDoubleCoinEffectState(isActive);
}

BoostButtonView* BoostLevelLink::BoostButton(BoostId id) {
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    // Callers have to expect null whenever no main menu is found.
    return menu ? menu->BoostButton(id) : nullptr;
}

} // namespace tc::game
