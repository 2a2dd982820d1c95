#pragma once

// The merge form on a headless game UI: the shipped tables and layouts, the form manager with
// the game's groups, tweens, hints and guides, real player data, runtime prices and merge
// manager, and a level flow that records what the form asks of the level controller.
#include "engine/scene/SceneObject.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerRuntimeData.h"
#include "game/ui/CharacterMergeForm.h"
#include "game/ui/MergeFormFlow.h"
#include "game/ui/UIExtension.h"
#include "game/workers/SkinComponent.h"
#include "tests/support/FormWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct RecordingMergeFlow : tc::game::MergeFormFlow {
    tc::game::PlayerData* player = nullptr;
    tc::game::CharacterMergeManager* manager = nullptr;
    bool gameOver = false;
    bool mainCamera = true;
    bool changedSkin = false;
    bool offlineLocked = false;
    std::vector<int> skinChanges;
    int continues = 0;

    tc::game::PlayerData* GetPlayerData() override { return player; }
    tc::game::CharacterMergeManager* GetMergeManager() override { return manager; }
    bool IsGameOver() override { return gameOver; }
    void ContinueGame() override { ++continues; }
    void SetMainCameraEnabled(bool enabled) override { mainCamera = enabled; }
    void SetChangedSkin(bool changed) override { changedSkin = changed; }
    void ChangeAllWorkersSkin(int skinId) override { skinChanges.push_back(skinId); }
    void SetOfflineRewardLocked(bool locked) override { offlineLocked = locked; }
};

class MergeFormFixture : public tc::testing::FormWorld {
protected:
    void SetUp() override {
        using namespace tc;
        using namespace tc::game;
        SetUpFormWorld();
        if (HasFatalFailure())
            return;
        config = DefaultConfig::Load(context.resources);
        statics.Add<HintComponent>(*entry);
        statics.Add<GuideComponent>(*entry);
        statics.Add<SkinComponent>(*entry);

        player = std::make_unique<PlayerData>(context.Prefs(), context.events, false);
        player->Init();
        runtime = std::make_unique<PlayerRuntimeData>(*player);
        runtime->Init(DataManager::DrFellers());
        manager = std::make_unique<CharacterMergeManager>(*player, *runtime, context.events, &config);
        manager->OnInit();
        flow.player = player.get();
        flow.manager = manager.get();
        context.scene.SetService<MergeFormFlow>(&flow);
        Step();
    }
    void TearDown() override {
        context.scene.DestroyAll();
        context.scene.SetService<tc::game::MergeFormFlow>(nullptr);
        manager.reset();
        TearDownFormWorld();
    }

    // Both tutorials already done, so the board is free to use.
    void SkipTutorials() {
        context.Prefs().SetInt("SpawnFirstFreeCharacter", 0);
        context.Prefs().SetInt("QuickBuyGuide", 0);
        context.Prefs().SetInt("MergeGuide", 0);
    }
    // Opens the form and waits for the slide-in to end.
    tc::game::CharacterMergeForm* Open() {
        tc::game::UIExtension::OpenUIForm(forms, tc::game::UIFormId::CharacterMergeForm);
        StepSeconds(0.4f);
        return Form();
    }
    tc::game::CharacterMergeForm* Form() {
        return dynamic_cast<tc::game::CharacterMergeForm*>(
            tc::game::UIExtension::GetUIForm(forms, tc::game::UIFormId::CharacterMergeForm));
    }
    tc::game::MergeSlot& Cell(int i) { return *Form()->Slots()[std::size_t(i)]; }
    int Code(int i) const { return player->MergeSlotCharacterIDs[std::size_t(i)]; }
    void ClickOn(tc::SceneObject* object) {
        Click(object);
        Step();
    }
    // Presses on a cell, drags to a point and lets go there, a frame apart each.
    void Drag(int from, glm::vec2 to) {
        glm::vec2 p = CentreOf(&Cell(from).GetObject());
        ui->Events().PointerDown(p);
        Step();
        ui->Events().PointerMove(to);
        Step();
        ui->Events().PointerUp(to);
        Step();
    }
    // Puts characters of these levels into the first free cells (already paid).
    void Place(std::initializer_list<int> levels) {
        for (int level : levels) {
            tc::game::MergeSlot* slot = manager->GetEmptySlot();
            ASSERT_NE(slot, nullptr);
            manager->BuyCharacter(*slot, level, tc::game::CharacterMergeManager::Payment::Video, true);
        }
    }

    tc::game::DefaultConfig config;
    std::unique_ptr<tc::game::PlayerData> player;
    std::unique_ptr<tc::game::PlayerRuntimeData> runtime;
    std::unique_ptr<tc::game::CharacterMergeManager> manager;
    RecordingMergeFlow flow;
};
