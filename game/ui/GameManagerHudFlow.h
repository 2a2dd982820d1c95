#pragma once

#include "engine/scene/Component.h"
#include "game/ui/HudLevelFlow.h"

namespace tc::game {

class GameManager;

// The level controller's answers to the HUD: a component beside the GameManager that registers
// itself as the scene's HudLevelFlow while it lives. Prices and purchases go to the crowd
// manager; markers whose managers do not exist yet stay hidden.
class GameManagerHudFlow : public Component, public HudLevelFlow {
public:
    // The flow of the scene: its HudLevelFlow service, or one put beside GameEntry's level
    // controller on first use; nullptr when there is neither.
    static HudLevelFlow* Of(Scene& scene);
    // Adds the flow beside this level controller (once) and returns it.
    static GameManagerHudFlow* InstallOn(GameManager& gameManager);

    PlayerData* GetPlayerData() override;
    const DefaultConfig* GetConfig() override;
    bool IsLowEndDevice() override;
    BigInteger CurrentCost(LevelUpType type) override;
    void LevelUp(LevelUpType type) override;
    void ShowMergeForm() override;
    void ShowMapForm() override;
    void ShowCraftForm() override;
    bool HasPricedTheme() override;
    bool HasAvailableCraftTask() override { return false; }
    BigInteger QuickBuyPrice() override;
    const DRLevelData* CurrentConfigLevelData() override;
    void RefreshLevelProgress() override;
    void ShowIncreaseProgressEffect() override;
    void StartGameFinishRewardRoutine() override;
    void CheckToShowInterstitial() override;
    void AddPendingWoodReward() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameManager* m_GameManager = nullptr;
};

} // namespace tc::game
