/*
 * Follows the stretch from the end of one level to the start of the next in the whole game, run
 * headless: the wait for collected diamonds, effects that outlive their level, the single end of a
 * level and the preparation of the next one. Each test starts a LevelTestWorld on an empty store
 * and waits for the first level to start before it touches the game. Time passes only through
 * RunUntil at 60 frames a second; with a condition that is never true it just lets that many
 * frames go by.
 */
#include "LevelTestWorld.h"

#include "engine/nav/NavWorld.h"
#include "game/data/DataManager.h"
#include "game/data/EffectId.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/trucks/Truck.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/UIExtension.h"
#include "game/workers/FellerCrowdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// Compares three moments of game time: the click on the collect button, the first frame with no
// piece in flight, and the frame in which the merge board is open.
TEST(LevelEnd, TheNextScreenWaitsUntilTheCollectedDiamondsHaveLanded) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    auto& game = world.Game();
    ASSERT_TRUE(world.RunUntil([&] { return game.GetFellerCrowdManager()->ActiveFellerCount() > 0; }, 600));
    // A slow burst that flies longer than the routine's shortest wait.
    CollectEffectComponent& effects = *GameEntry::CollecEffect;
    // Set before the click, because the burst is already under way when OnGetButtonClick returns.
    effects.LaunchInterval = 0.45f;

    GameFinishForm* finish = world.EndLevelUntilCollectable();
    ASSERT_NE(finish, nullptr);
    auto& clock = world.Context().clock;
    finish->OnGetButtonClick();
    const float collected = clock.Time();
    ASSERT_TRUE(effects.HasEffect());
    std::optional<float> landed;
    // The condition runs once after each frame, so both moments are exact to a frame, and the
    // optional keeps only the first landing.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (!landed && !effects.HasEffect())
                landed = clock.Time();
            return UIExtension::HasUIForm(GameEntry::UI, UIFormId::CharacterMergeForm);
        },
        60 * 15));
    const float opened = clock.Time();
    // If the form opened with pieces still in flight, the wait above would succeed with this
    // empty.
    ASSERT_TRUE(landed.has_value());
    EXPECT_GT(*landed - collected, 3.f) << "the burst outlasts a fixed three seconds";
    EXPECT_GE(opened - *landed, 1.f - 1e-3f) << "one more second after the last piece landed";
    // With the last piece down at 5.0 s the form has to open between 6.0 and 7.0 s; the small
    // margins absorb float rounding.
    EXPECT_LE(opened - *landed, 2.f + 1e-3f);
}

TEST(LevelEnd, ALevelChangeGivesEffectsOnLevelObjectsBackToThePool) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(
        world.RunUntil([&] { return world.Stats().levelsStarted == 1 && world.Game().GetTruck(0); }, 600));
    auto& game = world.Game();
    Truck* truck = game.GetTruck(0);
    // Passing the truck's transform attaches the effect to an object that goes away with the
    // level, which is the case under test.
    EffectItem* item = GameEntry::Effect->ShowEffect(EffectId::LevelUpSpeedEffectID, glm::vec3(0.f),
                                                     &truck->GetObject().GetTransform());
    ASSERT_NE(item, nullptr);
    // A handle can still be asked whether its object lives after the level change, which a plain
    // pointer can't.
    Handle<SceneObject> effect = item->Target;

    game.ChangeLevel(world.Player().CurrentThemeLevel());
    world.RunUntil([] { return false; }, 2);
    ASSERT_TRUE(effect.Alive()) << "not destroyed with the truck it was shown on";
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    // Its lifetime still ends it, back into the pool.
    world.RunUntil([] { return false; }, 120);
    // Alive yet no longer active means the object was handed back for reuse and not destroyed.
    EXPECT_TRUE(effect.Alive());
    EXPECT_TRUE(GameEntry::Effect->ActiveEffectItems().empty());
}

// While a level is over its finish form shows, the next level gets ready a step a frame; the level
// change then starts that level (its data and its navigation graph the prepared ones), the same
// level as without preparing.
// A squad bought in the level's last moments comes out after the end; when its last member is
// home the level must not end a second time (that paid the next level's finish unplayed).
TEST(LevelEnd, ASquadThatComesOutAfterTheEndDoesNotEndTheLevelAgain) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    auto& game = world.Game();
    // The level is played to its own end here, not cut short with GameOver, so the crowd has gone
    // through the normal finish once already.
    ASSERT_TRUE(world.RunUntil([&] { return game.IsLevelOver(); }, 60 * 240));
    ASSERT_EQ(world.Stats().levelsFinished, 1);
    FellerCrowdManager& crowd = *game.GetFellerCrowdManager();
    crowd.SpawnSquad();
    std::size_t squad = 0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The active count can also be zero before the squad has come out. Remembering the
            // largest squad seen keeps the wait from ending then.
            squad = std::max(squad, crowd.FellerSquad().size());
            return squad > 0 && crowd.ActiveFellerCount() == 0;
        },
        60 * 30))
        << "the squad came out and went home";
    // A second end would need some frames to show, so one more second passes before the count is
    // checked.
    world.RunUntil([] { return false; }, 60);
    EXPECT_EQ(world.Stats().levelsFinished, 1);
}

TEST(LevelEnd, WhileTheLevelIsOverTheNextOneIsPreparedAndTheChangeStartsIt) {
    LogCapture log;
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>());
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    auto& game = world.Game();
    ASSERT_NE(world.EndLevelUntilCollectable(), nullptr);
    // Read after the end, when the player's level index already names the level to come.
    const int next = world.Player().CurrentThemeLevel();
    // Levels of all themes share one table: a theme that starts at row 10 has its level 1 in row
    // 11. The address is kept so that the check after the change can compare the row itself.
    const DRLevelData* row =
        &(*DataManager::DRLevelDataList())[game.CurrentThemeRow()->level_start_index + next];
    auto* nav = world.Context().scene.Service<NavWorld>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->HasPreloaded(row->path_asset)) << "the graph was built while the form showed";

    game.ChangeLevel(next);
    world.RunUntil([] { return false; }, 2);
    EXPECT_EQ(world.Stats().levelsStarted, 2);
    EXPECT_EQ(game.CurrentLevelRow(), row);
    ASSERT_NE(game.CurrentLevelData(), nullptr);
    // A second copy loaded straight from the resources serves as the reference for the prepared
    // data.
    auto fresh = DataManager::LoadLevelData(world.Context().resources, *row);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(game.CurrentLevelData()->normalTreePrefabNames, fresh->normalTreePrefabNames);
    EXPECT_EQ(game.CurrentLevelData()->normalTreeSpawnDatas.size(), fresh->normalTreeSpawnDatas.size());
    EXPECT_FALSE(nav->HasPreloaded(row->path_asset)) << "the prepared graph is the one in use";
    EXPECT_TRUE(nav->HasGraph());
}

} // namespace
} // namespace tc::game
