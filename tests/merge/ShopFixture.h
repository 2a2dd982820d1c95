#pragma once

#include "MergeBoardFixture.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIInstall.h"
#include "engine/ui/UISystem.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/HintComponent.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/ui/CharacterShopForm.h"
#include "game/ui/CharacterUnlockForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormTypes.h"

#include <gtest/gtest.h>

namespace tc::game {

// The shop over a board of the shipped cell template, on the headless UI with the scripted host.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        context.resources.SetRoots({TC_ASSETS_DIR});
        ASSERT_TRUE(DataManager::LoadData(context.resources, false));
        ui = InstallUI(context, {m_PaintUI, {720.f, 1280.f}});
        anims = AnimationLibrary::Install(context);
        tweens = TweenManager::Install(context);
        RegisterUIFormTypes(context.scene.Registry());
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        context.SetHost(std::move(scripted));
        context.scene.CreateObject("Platform")->AddComponent<Platform>();
        auto entry = Prefab::Parse("Entry", R"({"name": "Entry", "components": [{"type": "UIComponent",
            "groupHelperType": "UGuiGroupHelper",
            "groups": [{"name": "Main", "depth": 1}, {"name": "Dialog", "depth": 2}]}]})");
        SceneObject* entryObject = context.scene.Instantiate(*entry);
        forms = entryObject->GetComponent<UIComponent>();
        GameEntry::UI = forms;
        GameEntry::Hint = entryObject->AddComponent<HintComponent>();

        player = std::make_unique<PlayerData>(store, context.events, false);
        player->Init();
        runtime = std::make_unique<PlayerRuntimeData>(*player);
        runtime->Init(DataManager::DrFellers());
        manager = std::make_unique<CharacterMergeManager>(*player, *runtime, context.events, nullptr);
        manager->OnInit();
        context.scene.SetService<CharacterMergeManager>(manager.get());

        auto cell = context.resources.LoadPrefab("UI/MergeSlot");
        ASSERT_NE(cell, nullptr);
        SceneObject* board = context.scene.CreateObject("Board");
        for (int i = 0; i < 12; ++i) {
            cells[std::size_t(i)] =
                context.scene.Instantiate(*cell, &board->GetTransform())->GetComponent<MergeSlot>();
            cells[std::size_t(i)]->OnInit({}, i);
        }
        manager->AttachBoard(cells, 150.f, 150.f, &view, &ui->Sprites());
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        manager->CalculateCurrentQuickBuyPrice();
    }
    void TearDown() override {
        context.scene.DestroyAll();
        manager.reset();
        GameEntry::Clear();
        DataManager::Reset();
    }

    CharacterShopForm* OpenShop() {
        EXPECT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterShopForm));
        return dynamic_cast<CharacterShopForm*>(UIExtension::GetUIForm(forms, UIFormId::CharacterShopForm));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            context.RunFrame(1.0 / 60.0);
    }
    std::string HintText() { return GameEntry::Hint->Hint() ? GameEntry::Hint->Hint()->GetText() : ""; }
    int FilledCells() const {
        int n = 0;
        for (MergeSlot* c : cells)
            n += c->IsEmpty() ? 0 : 1;
        return n;
    }
    void FillBoard() {
        while (MergeSlot* slot = manager->GetEmptySlot())
            manager->BuyCharacter(*slot, 0, CharacterMergeManager::Payment::Free, true);
    }

    bool m_PaintUI = false;
    EngineContext context;
    MemoryPreferenceStore store;
    std::unique_ptr<UISystem> ui;
    std::unique_ptr<AnimationLibrary> anims;
    std::unique_ptr<TweenManager> tweens;
    ScriptedHost* host = nullptr;
    UIComponent* forms = nullptr;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<PlayerRuntimeData> runtime;
    std::unique_ptr<CharacterMergeManager> manager;
    std::array<MergeSlot*, 12> cells{};
    merge_testing::RecordingView view;
};

} // namespace tc::game
