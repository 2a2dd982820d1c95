/*
 * Answers the HUD's questions and passes its commands on to the level controller, holding no state
 * beyond a reference to it. Prices, upgrades and boosts are fetched through the controller's crowd
 * manager at each call, so a manager that does not exist yet yields a neutral answer instead of a
 * crash. At the end of a level the order matters: ShowIncreaseProgressEffect reads the progress
 * before the step, and RefreshLevelProgress then takes it.
 */
#include "game/level/GameManagerHudFlow.h"

#include "game/craft/CraftManager.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/QuickBuyCommand.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/themes/ThemeManager.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

PlayerData* GameManagerHudFlow::GetPlayerData() {
    return m_GameManager.GetPlayerData();
}

const DefaultConfig* GameManagerHudFlow::GetConfig() {
    return &m_GameManager.GetDefaultConfig();
}

bool GameManagerHudFlow::IsLowEndDevice() {
    return m_GameManager.LowEndDevice();
}

// A cost of -1 means that no price is available, either because there is no crowd manager or
// because the type is not one of the three.
BigInteger GameManagerHudFlow::CurrentCost(LevelUpType type) {
    FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager();
    if (!crowd)
        return BigInteger(-1);
    switch (type) {
    case LevelUpType::Speed:
        return crowd->CurrentSpeedCost;
    case LevelUpType::Count:
        return crowd->CurrentCountCost;
    case LevelUpType::Capacity:
        return crowd->CurrentCapacityCost;
    }
    return BigInteger(-1);
}

BoostManager* GameManagerHudFlow::GetBoostManager() {
    FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager();
    return crowd ? crowd->BoostManager() : nullptr;
}

// Without a crowd manager the request is dropped silently; the caller gets no result either way.
void GameManagerHudFlow::LevelUp(LevelUpType type) {
    FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager();
    if (!crowd)
        return;
    switch (type) {
    case LevelUpType::Speed:
        crowd->LevelUpSpeed();
        break;
    case LevelUpType::Count:
        crowd->LevelUpCount();
        break;
    case LevelUpType::Capacity:
        crowd->LevelUpCapacity();
        break;
    }
}

// Passes true to ask for the pause that goes with the form. Whether the form opened is not
// reported to the HUD.
void GameManagerHudFlow::ShowMergeForm() {
    m_GameManager.ShowMergeForm(true);
}

void GameManagerHudFlow::PauseGame() {
    m_GameManager.PauseGame();
}

void GameManagerHudFlow::ResumeGame() {
    m_GameManager.ResumeGame();
}

void GameManagerHudFlow::SetKeyPause(bool pause) {
    m_GameManager.SetKeyPause(pause);
}

bool GameManagerHudFlow::KeyPaused() {
    return m_GameManager.IsKeyPaused();
}

void GameManagerHudFlow::ShowMapForm() {
    m_GameManager.ShowMapForm();
}

bool GameManagerHudFlow::HasPricedTheme() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes && themes->HasPricedTheme();
}

// The unlock test comes before the count, so a locked craft feature shows no marker whatever its
// tasks are.
bool GameManagerHudFlow::HasAvailableCraftTask() {
    CraftManager* craft = m_GameManager.GetCraftManager();
    return craft && craft->IsUnlocked() && craft->CalculateCurrentAvailableTaskCount() > 0;
}

void GameManagerHudFlow::ShowCraftForm() {
    m_GameManager.ShowCraftForm();
}

// Queries the offer without buying; with no merge manager the answer is InvalidTarget.
CommandStatus GameManagerHudFlow::QuickBuyOffer() {
    CharacterMergeManager* merge = m_GameManager.GetCharacterMergeManager();
    if (!merge)
        return CommandStatus::InvalidTarget;
    // From the stored maximum, so the marker never reads a price from before the last merge.
    merge->CalculateCurrentQuickBuyPrice();
    return QuickBuyCommand(*merge).QueryOffer();
}

const DRLevelData* GameManagerHudFlow::CurrentConfigLevelData() {
    return m_GameManager.CurrentLevelRow();
}

void GameManagerHudFlow::RefreshLevelProgress() {
    m_GameManager.RefreshLevelProgress();
}

void GameManagerHudFlow::ShowIncreaseProgressEffect() {
    // The bar's half of the step: one more finished marker, and the check mark when this level
    // completes the theme (the level controller works that out).
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    ThemeProgressItem* bar = menu ? menu->ThemeProgressUI() : nullptr;
    PlayerData* player = m_GameManager.GetPlayerData();
    const DRThemeData* theme = m_GameManager.CurrentThemeRow();
    // Progress counts finished levels, so before the step it is also the index of the next marker:
    // with 3 of 5 done, marker 3, the fourth, is filled. A theme already complete gets no further
    // marker.
    if (bar && player && theme && player->CurrentThemeProgress() < theme->TotalLevelCount())
        bar->AddOneFinishedLevel(player->CurrentThemeProgress());
    // Has to come before the check mark test, because this call refreshes the cached completion
    // that the test reads.
    m_GameManager.ShowIncreaseProgressEffect();
    if (bar && m_GameManager.CachedIsThemeComplete())
        bar->SetCheckMarkState(true);
}

// Returns at once; the waiting and the choice of the next screen go on in the controller's
// routine.
void GameManagerHudFlow::StartGameFinishRewardRoutine() {
    m_GameManager.StartGameFinishRewardRoutine();
}

void GameManagerHudFlow::CheckToShowInterstitial() {
    m_GameManager.CheckToShowInterstitial();
}

void GameManagerHudFlow::AddPendingWoodReward() {
    m_GameManager.AddPendingWoodReward();
}

} // namespace tc::game
