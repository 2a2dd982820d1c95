#pragma once

#include "engine/app/EngineContext.h"
#include "engine/framework/EventComponent.h"
#include "game/data/DRLevelData.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/save/PlayerData.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"
#include "tests/support/FormWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// The level controller's side of the HUD for tests: real player data and tables, the crowd's
// purchase rule (check, then pay, level and next price, then the level event), and a count of
// every level-flow step the forms call.
namespace tc::game {
class BoostManager;
}

class TestLevelFlow : public tc::game::HudLevelFlow {
public:
    TestLevelFlow(tc::game::PlayerData& player, tc::EventBus& events) : m_Player(player), m_Events(events) {}

    tc::game::PlayerData* GetPlayerData() override { return &m_Player; }
    const tc::game::DefaultConfig* GetConfig() override { return &config; }
    bool IsLowEndDevice() override { return lowEnd; }
    tc::BigInteger CurrentCost(tc::game::LevelUpType type) override { return costs[static_cast<int>(type)]; }
    void LevelUp(tc::game::LevelUpType type) override;
    tc::game::BoostManager* GetBoostManager() override { return boosts; }
    void PauseGame() override { ++calls["PauseGame"]; }
    void ResumeGame() override { ++calls["ResumeGame"]; }
    void SetKeyPause(bool pause) override { keyPaused = pause; }
    bool KeyPaused() override { return keyPaused; }
    void ShowMergeForm() override { ++calls["ShowMergeForm"]; }
    void ShowMapForm() override { ++calls["ShowMapForm"]; }
    void ShowCraftForm() override { ++calls["ShowCraftForm"]; }
    bool HasPricedTheme() override { return pricedTheme; }
    bool HasAvailableCraftTask() override { return craftTask; }
    tc::game::CommandStatus QuickBuyOffer() override { return quickBuyOffer; }
    const tc::game::DRLevelData* CurrentConfigLevelData() override { return &level; }
    void RefreshLevelProgress() override { ++calls["RefreshLevelProgress"]; }
    void ShowIncreaseProgressEffect() override { ++calls["ShowIncreaseProgressEffect"]; }
    void StartGameFinishRewardRoutine() override { ++calls["StartGameFinishRewardRoutine"]; }
    void CheckToShowInterstitial() override { ++calls["CheckToShowInterstitial"]; }
    void AddPendingWoodReward() override { ++calls["AddPendingWoodReward"]; }

    // Price list per upgrade: entry i is the price from level i to i + 1; beyond it, MAX.
    std::map<int, std::vector<long>> priceLists;
    tc::BigInteger costs[3] = {tc::BigInteger(-1), tc::BigInteger(-1), tc::BigInteger(-1)};
    tc::game::DefaultConfig config;
    bool keyPaused = false;
    tc::game::DRLevelData level;
    bool lowEnd = false, pricedTheme = false, craftTask = false;
    tc::game::CommandStatus quickBuyOffer = tc::game::CommandStatus::NotEnoughDiamonds;
    tc::game::BoostManager* boosts = nullptr;
    std::map<std::string, int> calls;

    tc::BigInteger PriceAt(int type, int level) const;

private:
    tc::game::PlayerData& m_Player;
    tc::EventBus& m_Events;
};

// The HUD's forms on the headless game UI, with the effect, hint and collect-effect components,
// player data over memory prefs and the test level flow as the scene's service.
class HudFixture : public tc::testing::FormWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click at the reference-pixel centre of an object, through the event system.
    void ClickOn(tc::SceneObject* object);

    tc::game::MainMenuForm* OpenMainMenu();
    tc::game::GameFinishForm* OpenFinishForm();
    tc::game::MainMenuForm* MainMenu();
    tc::game::GameFinishForm* FinishForm();
    // Fires the three level events as a level start does.
    void FireLevelEvents();

    std::unique_ptr<tc::game::PlayerData> player;
    std::unique_ptr<TestLevelFlow> flow;
};
