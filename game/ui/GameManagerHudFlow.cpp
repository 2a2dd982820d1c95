/*
 * Answers the HUD's questions by forwarding them to the GameManager on the same object, its crowd
 * manager, or services of the scene. Awake finds the controller and registers the flow, and
 * OnDestroy withdraws it. When a needed manager is absent, queries return a neutral value (null,
 * false or -1) and commands do nothing, so forms can call at any time. ShowIncreaseProgressEffect
 * is the one step with its own logic, as it also updates the menu's progress bar.
 */
#include "game/ui/GameManagerHudFlow.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MapFormFlow.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

// A registered service wins over installation, so a scene that supplies its own HudLevelFlow is
// not overridden.
HudLevelFlow* GameManagerHudFlow::Of(Scene& scene) {
    if (auto* flow = scene.Service<HudLevelFlow>())
        return flow;
    return GameEntry::Game ? InstallOn(*GameEntry::Game) : nullptr;
}

GameManagerHudFlow* GameManagerHudFlow::InstallOn(GameManager& gameManager) {
    SceneObject& object = gameManager.GetObject();
    auto* flow = object.GetComponent<GameManagerHudFlow>();
    // Reusing an existing component keeps repeated calls from stacking several flows on one
    // controller.
    if (!flow)
        flow = object.AddComponent<GameManagerHudFlow>();
    return flow;
}

// Relies on the GameManager being on the same object already; without it each forwarding method
// takes its fallback.
void GameManagerHudFlow::Awake() {
    m_GameManager = GetObject().GetComponent<GameManager>();
    GetScene().SetService<HudLevelFlow>(this);
}

void GameManagerHudFlow::OnDestroy() {
    // Clears the service only if it is still this flow, so a replacement registered in the
    // meantime survives.
    if (GetScene().Service<HudLevelFlow>() == this)
        GetScene().SetService<HudLevelFlow>(nullptr);
}

PlayerData* GameManagerHudFlow::GetPlayerData() {
    return m_GameManager ? m_GameManager->GetPlayerData() : nullptr;
}

const DefaultConfig* GameManagerHudFlow::GetConfig() {
    // Points into the controller, not to a copy, so it must not be kept longer than the controller
    // lives.
    return m_GameManager ? &m_GameManager->defaultConfig : nullptr;
}

bool GameManagerHudFlow::IsLowEndDevice() {
    return m_GameManager && m_GameManager->IsLowEndDevice;
}

BigInteger GameManagerHudFlow::CurrentCost(LevelUpType type) {
    FellerCrowdManager* crowd = m_GameManager ? m_GameManager->m_FellerCrowdManager : nullptr;
    // -1 means no price, as distinct from a price of 0.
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

// No price or balance is checked here; the call goes straight to the crowd manager.
void GameManagerHudFlow::LevelUp(LevelUpType type) {
    FellerCrowdManager* crowd = m_GameManager ? m_GameManager->m_FellerCrowdManager : nullptr;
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

void GameManagerHudFlow::ShowMergeForm() {
    if (m_GameManager)
        m_GameManager->ShowMergeForm(true);
}

void GameManagerHudFlow::ShowMapForm() {
    if (m_GameManager)
        m_GameManager->ShowMapForm();
}

bool GameManagerHudFlow::HasPricedTheme() {
    // Asks the map flow rather than the controller; until one is registered the answer is false.
    auto* map = GetScene().Service<MapFormFlow>();
    return map && map->HasPricedTheme();
}

void GameManagerHudFlow::ShowCraftForm() {
    if (m_GameManager)
        m_GameManager->ShowCraftForm();
}

BigInteger GameManagerHudFlow::QuickBuyPrice() {
    CharacterMergeManager* merge = m_GameManager ? m_GameManager->GetCharacterMergeManager() : nullptr;
    if (!merge)
        return BigInteger(-1);
    // From the stored maximum, so the marker never reads a price from before the last merge.
    merge->CalculateCurrentQuickBuyPrice();
    return merge->CurrentQuickBuyPrice;
}

// May be null, and callers such as GameFinishForm then treat the reward as 0.
const DRLevelData* GameManagerHudFlow::CurrentConfigLevelData() {
    return m_GameManager ? m_GameManager->CurrentConfigLevelData : nullptr;
}

// GameFinishForm calls this first when collecting, inside its save batch and ahead of the
// diamonds.
void GameManagerHudFlow::RefreshLevelProgress() {
    if (m_GameManager)
        m_GameManager->RefreshLevelProgress();
}

void GameManagerHudFlow::ShowIncreaseProgressEffect() {
    if (!m_GameManager)
        return;
    // The bar's half of the step: one more finished marker, and the check mark when this level
    // completes the theme (the level controller works that out).
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    ThemeProgressItem* bar = menu ? menu->ThemeProgressUI() : nullptr;
    PlayerData* player = m_GameManager->GetPlayerData();
    const DRThemeData* theme = m_GameManager->CurrentDRThemeData;
    // Guards against a marker past the end. In a theme of 5 levels, progress 4 adds a marker with
    // index 4, while progress 5 adds none.
    if (bar && player && theme && player->CurrentThemeProgress() < theme->TotalLevelCount())
        bar->AddOneFinishedLevel(player->CurrentThemeProgress());
    // Runs even without a bar, and before the check mark, because CachedIsThemeComplete is read
    // only after the controller has done its part.
    m_GameManager->ShowIncreaseProgressEffect();
    if (bar && m_GameManager->CachedIsThemeComplete())
        bar->SetCheckMarkState(true);
}

void GameManagerHudFlow::StartGameFinishRewardRoutine() {
    if (m_GameManager)
        m_GameManager->StartGameFinishRewardRoutine();
}

void GameManagerHudFlow::CheckToShowInterstitial() {
    if (m_GameManager)
        m_GameManager->CheckToShowInterstitial();
}

// The last step of collecting; it has to stay within the caller's batch to be saved with the
// diamonds.
void GameManagerHudFlow::AddPendingWoodReward() {
    if (m_GameManager)
        m_GameManager->AddPendingWoodReward();
}

} // namespace tc::game
