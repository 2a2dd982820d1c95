/*
 * Gives a test a merge board it can drive and read back. Constructing MergeBoardWorld goes from
 * the tables through player data, runtime data and manager to the twelve cells, which are attached
 * to the manager last. A test then calls Open, acts through the manager, and compares the cells
 * with the saved codes and prices and with what the view and click list recorded. Work spread over
 * time, such as queued events and animations, needs Frames to advance it.
 */
#pragma once

// A headless board: the shipped tables, a player data on a memory store, the merge manager and
// twelve cells built in code with the parts a cell looks for.
#include "engine/app/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerRuntimeData.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <array>
#include <memory>
#include <vector>

namespace tc::game::merge_testing {

// Records what the board announces.
struct RecordingView : MergeBoardView {
    // Kept in call order, so a repeated announcement shows up as well as a wrong level.
    std::vector<int> newMaxima;
    int merges = 0;
    void OnMaxUnlockSkinLevelChanged(int level) override { newMaxima.push_back(level); }
    void OnCharactersMerged(MergeSlot&) override { ++merges; }
};

// MergeSlot is added last, when the children it looks up already exist. Everything but the root
// hangs below Fade, whose CanvasGroup alpha therefore covers the whole cell.
inline MergeSlot* MakeCell(Scene& scene, Transform* parent, int index) {
    SceneObject* root = scene.CreateObject("Slot" + std::to_string(index), parent);
    SceneObject* fade = scene.CreateObject("Fade", &root->GetTransform());
    fade->AddComponent<CanvasGroup>();
    scene.CreateObject("Character", &fade->GetTransform())->AddComponent<Image>();
    scene.CreateObject("MergeImage", &fade->GetTransform())->AddComponent<Image>();
    SceneObject* level = scene.CreateObject("Level", &fade->GetTransform());
    scene.CreateObject("Text", &level->GetTransform())->AddComponent<Text>();
    scene.CreateObject("Highlight", &fade->GetTransform());
    scene.CreateObject("Video", &fade->GetTransform());
    return root->AddComponent<MergeSlot>();
}

struct MergeBoardWorld {
    static constexpr float CellWidth = 200.f;
    static constexpr float CellHeight = 220.f;

    MergeBoardWorld() {
        context.resources.SetRoots(Resources::DefaultRoots());
        // Comes before the config and DrFellers are read below, since both depend on loaded data.
        statics.LoadTables(context.resources);
        config = DefaultConfig::Load(context.resources);
        tweens = TweenManager::Install(context);
        player = std::make_unique<PlayerData>(store, context.events, false);
        player->Init();
        runtime = std::make_unique<PlayerRuntimeData>(*player);
        runtime->Init(DataManager::DrFellers());
        manager = std::make_unique<CharacterMergeManager>(*player, *runtime, context.events, &config);
        manager->OnInit();
        SceneObject* board = context.scene.CreateObject("Board");
        for (int i = 0; i < 12; ++i) {
            cells[static_cast<std::size_t>(i)] = MakeCell(context.scene, &board->GetTransform(), i);
            cells[static_cast<std::size_t>(i)]->OnInit(
                [this](MergeSlot& s) { clicked.push_back(s.SlotIndex()); }, i);
        }
        manager->AttachBoard(cells, CellWidth, CellHeight, &view, nullptr);
    }
    // The manager goes first, while the player data, cells and view it was given still exist.
    // Scene objects follow, before the tween manager.
    ~MergeBoardWorld() {
        manager.reset();
        context.scene.DestroyAll();
        tweens.reset();
    }
    // The cell callbacks capture this, and the manager holds on to members of this object, so a
    // copy would keep pointing into the source.
    MergeBoardWorld(const MergeBoardWorld&) = delete;
    MergeBoardWorld& operator=(const MergeBoardWorld&) = delete;

    MergeSlot& Cell(int i) { return *cells[static_cast<std::size_t>(i)]; }
    int Code(int i) const { return player->MergeSlotCharacterIDs[static_cast<std::size_t>(i)]; }
    const std::string& Price(int i) const {
        return player->MergeSlotCharacterPrice[static_cast<std::size_t>(i)];
    }
    // Opens the board as the form does and puts characters of the given levels in the first cells.
    void Open(std::initializer_list<int> levels = {}) {
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        manager->ApplyStoredSlotLayout();
        for (int level : levels) {
            // The result is dereferenced unchecked, so pass no more levels than there are free
            // open cells: four on a new save.
            MergeSlot* slot = manager->GetEmptySlot();
            // A video payment takes no diamonds, so the board can be filled whatever the balance.
            manager->BuyCharacter(*slot, level, CharacterMergeManager::Payment::Video, true);
        }
    }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            context.RunFrame(dt);
    }
    // Goes by the cell object's own active flag, not by its lock state.
    int VisibleCells() const {
        int n = 0;
        for (MergeSlot* c : cells)
            n += c->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    // Declaration order matters: members are destroyed in reverse, so runtime goes before the
    // player it refers to, and the player before its store and the context.
    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    MemoryPreferenceStore store;
    DefaultConfig config;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<PlayerRuntimeData> runtime;
    std::unique_ptr<CharacterMergeManager> manager;
    std::array<MergeSlot*, 12> cells{};
    RecordingView view;
    std::vector<int> clicked;
};

} // namespace tc::game::merge_testing
