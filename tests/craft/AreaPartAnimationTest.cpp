/*
 * Plays the build animations of shipped craft areas and checks the scale and active flag of
 * objects inside them. The fixture registers the craft components, spawns the garden prefab and
 * puts it in its start state. Tests start a part with Play, advance time with Seconds, and jump to
 * an end state with SetAreaPartState, where true means back to the start and false means built.
 * Several tests interrupt a build on purpose, to show that a delayed step does not fire after the
 * part was reset. The path helpers look inside whichever area the fixture currently points to.
 */
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "game/craft/CastleAnimation.h"
#include "game/craft/CraftArea.h"
#include "game/craft/CraftComponents.h"
#include "game/craft/Garden01Area02Animation.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/data/TableSource.h"
#include "game/entry/GameServices.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tc::game {
namespace {

// The shipped Meadow Garden: part 1 the stone path (a clip with dust), part 4 the fountain
// (water 2 s into the build), part 5 the hedges (back pair, front pair 0.8 s later), part 7 the
// gazebo (a flag that waves once built, sparkles shown during the build).
struct AreaFixture : ::testing::Test {
    LogCapture log;
    EngineContext context{tc::TestEngineOptions(3)};
    GameServices services{context, {.paintUI = false}};
    CraftArea* area = nullptr;

    // Registration comes first, because instantiating the prefab has to create the craft
    // components it names.
    void SetUp() override {
        RegisterCraftComponents(context.scene.Registry());
        area = Spawn("Area01_Garden", 0);
    }
    // Failures are reported with EXPECT and a null return, since gtest's ASSERT macros only work
    // in functions that return void. The spawned area is not stored in the fixture; a test that
    // wants the path helpers to use it must assign it to area itself.
    CraftArea* Spawn(const std::string& asset, int index) {
        auto prefab = context.resources.LoadPrefab(AssetUtility::GetCraftAreaAsset(asset));
        EXPECT_TRUE(prefab) << asset;
        if (!prefab)
            return nullptr;
        auto* spawned = context.scene.Instantiate(*prefab)->GetComponent<CraftArea>();
        EXPECT_NE(spawned, nullptr) << asset;
        if (spawned) {
            spawned->Init(index);
            spawned->ResetToStart();
        }
        return spawned;
    }
    // Rounds to the nearest whole frame, so 0.1 s is 6 frames and 2.1 s is 126. Adding 0.5 before
    // the cast keeps a product just below a whole number from losing a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i)
            context.RunFrame(1.0 / 60.0);
    }
    // A wrong path fails the test here. That matters for the callers: Active returns false and
    // ScaleOf returns -1 for a missing object, values that would otherwise satisfy the checks for
    // hidden or unbuilt objects.
    SceneObject* Find(const std::string& path) {
        Transform* t = area->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->Object() : nullptr;
    }
    bool Active(const std::string& path) {
        SceneObject* o = Find(path);
        return o && o->ActiveSelf();
    }
    float ScaleOf(const std::string& path) {
        SceneObject* o = Find(path);
        return o ? o->GetTransform().LocalScale().x : -1.f;
    }
};

TEST_F(AreaFixture, EveryShippedAreaHasOnePartPerTask) {
    // The area table is loaded only for this test and dropped with Reset below, because
    // DataManager's data is shared through static functions and would outlive the fixture.
    ASSERT_TRUE(DataManager::LoadData(
        TableSource::FromDirectory(std::filesystem::path(TC_ASSETS_DIR) / "Data"), false));
    const auto& areas = *DataManager::DRAreaDataList();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        CraftArea* spawned = Spawn(areas[i].asset_name, static_cast<int>(i));
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->PartCount(), areas[i].task_count) << areas[i].asset_name;
        for (int p = 0; p < spawned->PartCount(); ++p)
            EXPECT_GT(spawned->GetBuildAnimationDuration(p), 0.f) << areas[i].asset_name << " part " << p;
    }
    DataManager::Reset();
    // The log was captured since the fixture was made, so these two checks cover the garden from
    // SetUp as well as the areas spawned in the loop.
    EXPECT_FALSE(log.Contains("has no object"));
    EXPECT_FALSE(log.Contains("misses a component"));
}

TEST_F(AreaFixture, APartBuildsFromNothingToItsBuiltPose) {
    EXPECT_LT(ScaleOf("Stage/Piece2/Seat"), 0.01f) << "the bench is not there before its build";
    area->Play(2);
    Seconds(area->GetBuildAnimationDuration(2) + 0.2f);
    EXPECT_NEAR(ScaleOf("Stage/Piece2/Seat"), 1.f, 1e-3f);
    // Resetting a finished part must take it back to nothing, and the short wait shows that no
    // leftover animation brings it up again.
    area->SetAreaPartState(2, true);
    Seconds(0.1f);
    EXPECT_LT(ScaleOf("Stage/Piece2/Seat"), 0.01f);
    // Outside the parts: nothing plays and the duration is 0.
    area->Play(99);
    EXPECT_EQ(area->GetBuildAnimationDuration(-1), 0.f);
}

TEST_F(AreaFixture, TheRoadsDustShowsOnlyWhileItIsLaid) {
    EXPECT_FALSE(Active("Stage/Piece1/Dust"));
    area->Play(1);
    EXPECT_TRUE(Active("Stage/Piece1/Dust"));
    // Half a second leaves the build under way when it is cut short; the dust must go and the
    // stone must be at full scale without another frame.
    Seconds(0.5f);
    area->SetAreaPartState(1, false);
    EXPECT_FALSE(Active("Stage/Piece1/Dust"));
    EXPECT_NEAR(ScaleOf("Stage/Piece1/S0"), 1.f, 1e-3f) << "laid at once";
}

TEST_F(AreaFixture, AResetWithinTwoSecondsKeepsTheFountainsWaterOff) {
    area->Play(4);
    // The reset comes at 1 s, before the water is due at 2 s. Waiting 2 s more passes that moment,
    // so a delayed start that survived the reset would show here. The second play runs 2.1 s, just
    // past the delay, and proves that the water still works after a cancelled build.
    Seconds(1.f);
    area->SetAreaPartState(4, true);
    Seconds(2.f);
    EXPECT_FALSE(Active("Stage/Piece4/FX"));
    area->Play(4);
    Seconds(2.1f);
    EXPECT_TRUE(Active("Stage/Piece4/FX"));
}

TEST_F(AreaFixture, AResetDuringTheBackPairStopsTheFrontPairFromEverStarting) {
    auto* hedges = Find("Stage/Piece5")->GetComponent<Garden01Area02Animation>();
    ASSERT_NE(hedges, nullptr);
    area->Play(5);
    // Half a second is inside the 0.8 s before the front pair. The next 1.5 s run well past that
    // point, and the replay of 1 s then has to start the pair normally.
    Seconds(0.5f);
    area->SetAreaPartState(5, true);
    Seconds(1.5f);
    EXPECT_FALSE(hedges->IsBottomStarted());
    EXPECT_LT(ScaleOf("Stage/Piece5/BL"), 0.01f);
    area->Play(5);
    Seconds(1.0f);
    EXPECT_TRUE(hedges->IsBottomStarted());
}

TEST_F(AreaFixture, TheBuiltGazeboShowsItsEffectAtOnceAndIdlesAFrameLater) {
    auto* gazebo = Find("Stage/Piece7")->GetComponent<CastleAnimation>();
    ASSERT_NE(gazebo, nullptr);
    EXPECT_FALSE(Active("Stage/Piece7/Effect"));
    area->SetAreaPartState(7, false);
    EXPECT_TRUE(Active("Stage/Piece7/Effect"));
    EXPECT_FALSE(gazebo->IsIdling());
    // This comes to exactly two frames; idling is checked as false before them because the built
    // state is set without running any.
    Seconds(2.f / 60.f);
    EXPECT_TRUE(gazebo->IsIdling());
}

// The bridge's decoration: a lamp's post rises like a sculpture's and its pool of light spreads;
// both go back to nothing and stand built again with the part.
TEST_F(AreaFixture, TheBridgesLampsRiseAndLightTheGroundWithTheirSculptures) {
    // Replaces the garden as the fixture's area, so ScaleOf now searches the bridge.
    area = Spawn("Area02_Bridge", 1);
    ASSERT_NE(area, nullptr);
    const std::vector<std::string> grown = {"LampTL/Post", "LampTL/Shadow", "LampBR/Post", "LampBR/Shadow"};
    for (const std::string& part : grown)
        EXPECT_LT(ScaleOf("Stage/Piece5/" + part), 0.01f) << part;
    area->Play(5);
    Seconds(area->GetBuildAnimationDuration(5) + 0.2f);
    for (const std::string& part : grown)
        EXPECT_NEAR(ScaleOf("Stage/Piece5/" + part), 1.f, 1e-3f) << part;
    area->SetAreaPartState(5, true);
    // No frame runs between the state change and these checks: both states have to apply inside
    // the call.
    for (const std::string& part : grown)
        EXPECT_LT(ScaleOf("Stage/Piece5/" + part), 0.01f) << part << " at the start again";
    area->SetAreaPartState(5, false);
    for (const std::string& part : grown)
        EXPECT_NEAR(ScaleOf("Stage/Piece5/" + part), 1.f, 1e-3f) << part << " built at once";
    EXPECT_FALSE(log.Contains("misses a component"));
}

TEST_F(AreaFixture, TheWholeAreaPlaysPartByPartThenItsClosingEffect) {
    area->Play();
    EXPECT_TRUE(area->IsPlayingArea());
    Seconds(area->Duration() + 0.5f);
    EXPECT_FALSE(area->IsPlayingArea());
    EXPECT_TRUE(Active("Stage/FinalFX"));
    // The grown object has a different name in each part: the bench's Seat in part 2, the
    // fountain's Basin in part 4.
    for (int p : {2, 4})
        EXPECT_GT(ScaleOf("Stage/Piece" + std::to_string(p) + "/" + (p == 2 ? "Seat" : "Basin")), 0.99f);
}

} // namespace
} // namespace tc::game
