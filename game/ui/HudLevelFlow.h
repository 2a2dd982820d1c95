#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/LevelUpType.h"

namespace tc::game {

class BoostManager;
class PlayerData;
struct DefaultConfig;
struct DRLevelData;

// What the main menu and the level-finish form ask of the level controller: the player data,
// the crowd's upgrade prices and purchases, the screens the HUD opens, the marker questions and
// the steps of the level finish. The level controller registers one as the scene's service
// (scene.SetService<HudLevelFlow>), and the forms find it there.
class HudLevelFlow {
public:
    virtual ~HudLevelFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    virtual const DefaultConfig* GetConfig() = 0;
    virtual bool IsLowEndDevice() = 0;

    // The crowd manager's price of the next level (-1 = none) and its purchase.
    virtual BigInteger CurrentCost(LevelUpType type) = 0;
    virtual void LevelUp(LevelUpType type) = 0;
    // The crowd's timed boosts, which the boost buttons buy; nullptr before the crowd exists.
    virtual BoostManager* GetBoostManager() { return nullptr; }

    // The game's pause (the crowd stops) while a dialog covers the level.
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    // The player's pause (Space): held apart from the dialogs' pauses, so no resume of theirs
    // ends it; the HUD's PAUSED badge shows exactly while it holds.
    virtual void SetKeyPause(bool pause) = 0;
    virtual bool KeyPaused() = 0;

    // The screens behind the HUD's buttons (the merge board with the game paused).
    virtual void ShowMergeForm() = 0;
    virtual void ShowMapForm() = 0;
    virtual void ShowCraftForm() = 0;

    // Marker questions: a theme can be bought; a craft task is available; the quick-buy
    // command's answer to whether the board offers a buy the diamonds pay for (room aside).
    virtual bool HasPricedTheme() = 0;
    virtual bool HasAvailableCraftTask() = 0;
    virtual CommandStatus QuickBuyOffer() = 0;

    // The level finish: the finished level's row, and the steps of collecting its reward.
    virtual const DRLevelData* CurrentConfigLevelData() = 0;
    virtual void RefreshLevelProgress() = 0;
    virtual void ShowIncreaseProgressEffect() = 0;
    virtual void StartGameFinishRewardRoutine() = 0;
    virtual void CheckToShowInterstitial() = 0;
    virtual void AddPendingWoodReward() = 0;
};

} // namespace tc::game
