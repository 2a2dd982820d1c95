#pragma once

#include "game/ui/HudLevelFlow.h"

namespace tc::game {

class GameManager;

// The level controller's answers to the HUD. The controller owns it and registers it as the
// scene's HudLevelFlow while it lives. Prices and purchases go to the crowd manager; markers
// whose managers do not exist yet stay hidden.
class GameManagerHudFlow final : public HudLevelFlow {
public:
    explicit GameManagerHudFlow(GameManager& gameManager) : m_GameManager(gameManager) {}

    PlayerData* GetPlayerData() override;
    const DefaultConfig* GetConfig() override;
    bool IsLowEndDevice() override;
    BigInteger CurrentCost(LevelUpType type) override;
    void LevelUp(LevelUpType type) override;
    BoostManager* GetBoostManager() override;
    void PauseGame() override;
    void ResumeGame() override;
    void SetKeyPause(bool pause) override;
    bool KeyPaused() override;
    void ShowMergeForm() override;
    void ShowMapForm() override;
    void ShowCraftForm() override;
    bool HasPricedTheme() override;
    bool HasAvailableCraftTask() override;
    CommandStatus QuickBuyOffer() override;
    const DRLevelData* CurrentConfigLevelData() override;
    void RefreshLevelProgress() override;
    void ShowIncreaseProgressEffect() override;
    void StartGameFinishRewardRoutine() override;
    void CheckToShowInterstitial() override;
    void AddPendingWoodReward() override;

private:
    GameManager& m_GameManager;
};

} // namespace tc::game
