/*
 * Puts a player save, a merge manager and a board behind the game's forms so that shop tests can
 * buy into actual cells. SetUp works from the form world through data and manager to the cells,
 * and registers the manager as a scene service. Tests then open the shop, advance frames, and read
 * the hint text or count filled cells.
 */
#pragma once

#include "MergeBoardFixture.h"

#include "engine/input/Input.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"
#include "game/numbers/NumberUtility.h"
#include "game/ui/CharacterShopForm.h"
#include "game/ui/CharacterUnlockForm.h"
#include "game/ui/UIExtension.h"
#include "tests/support/FormWorld.h"

#include <gtest/gtest.h>

namespace tc::game {

// The shop over a board of the shipped cell template, on the headless game UI.
class ShopFixture : public tc::testing::FormWorld {
protected:
    void SetUp() override {
        SetUpFormWorld();
        // A fatal assertion leaves just the function it is in, so a failure inside SetUpFormWorld
        // has to be checked for here.
        if (HasFatalFailure())
            return;
        statics.Add<HintComponent>(*entry);

        player = std::make_unique<PlayerData>(store, context.events, false);
        player->Init();
        runtime = std::make_unique<PlayerRuntimeData>(*player);
        runtime->Init(DataManager::DrFellers());
        manager = std::make_unique<CharacterMergeManager>(*player, *runtime, context.events, nullptr);
        manager->OnInit();
        // The scene gets a plain pointer; the fixture keeps ownership.
        context.scene.SetService<CharacterMergeManager>(manager.get());

        auto cell = context.resources.LoadPrefab("UI/MergeSlot");
        ASSERT_NE(cell, nullptr);
        SceneObject* board = context.scene.CreateObject("Board");
        for (int i = 0; i < 12; ++i) {
            cells[std::size_t(i)] =
                context.scene.Instantiate(*cell, &board->GetTransform())->GetComponent<MergeSlot>();
            // No click handler is given: these tests don't react to presses on the board.
            cells[std::size_t(i)]->OnInit({}, i);
        }
        manager->AttachBoard(cells, 150.f, 150.f, &view, &ui->Sprites());
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        manager->CalculateCurrentQuickBuyPrice();
    }
    void TearDown() override {
        // Scene objects go first, while the manager they can reach as a service is still alive.
        context.scene.DestroyAll();
        manager.reset();
        TearDownFormWorld();
    }

    CharacterShopForm* OpenShop() {
        // EXPECT does not stop the test, so a failed open can still lead to a null result below.
        EXPECT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterShopForm));
        return dynamic_cast<CharacterShopForm*>(UIExtension::GetUIForm(forms, UIFormId::CharacterShopForm));
    }
    void Frames(int count) { Step(count, 1.0 / 60.0); }
    std::string HintText() { return GameEntry::Hint->Hint() ? GameEntry::Hint->Hint()->GetText() : ""; }
    int FilledCells() const {
        int n = 0;
        for (MergeSlot* c : cells)
            n += c->IsEmpty() ? 0 : 1;
        return n;
    }
    void FillBoard() {
        // Ends when no open cell is free, which relies on each purchase filling its slot. Locked
        // cells stay empty.
        while (MergeSlot* slot = manager->GetEmptySlot())
            manager->BuyCharacter(*slot, 0, CharacterMergeManager::Payment::Free, true);
    }

    MemoryPreferenceStore store;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<PlayerRuntimeData> runtime;
    std::unique_ptr<CharacterMergeManager> manager;
    std::array<MergeSlot*, 12> cells{};
    merge_testing::RecordingView view;
};

} // namespace tc::game
