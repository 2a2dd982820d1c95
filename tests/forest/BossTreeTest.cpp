// The boss tree: its spot layouts (circle layers, polygon, custom points), its hits and the
// death sequence with its coins and the reward hand-off.
#include "ForestWorld.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "game/forest/BossSurroundLayout.h"
#include "game/forest/BossTree.h"
#include "game/forest/BossTreeLevel.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <fstream>

namespace tc::game {
namespace {

using testing_support::ForestWorld;

// One spot index with the slot expected for it: n is the number of slots that divide the circle on
// that layer, k the step round it.
struct CircleCase {
    int index;
    int layer; // -1: no spot
    int n;
    int k;
};

class CircleLayers : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleLayers, IndexGivesLayerSlotAndPlace) {
    const CircleCase& c = GetParam();
    // 50 is the surround count, so indexes 0 to 49 have a slot and the others give an empty
    // result.
    const auto slot = BossSurroundLayout::SlotOf(c.index, 50);
    if (c.layer < 0) {
        EXPECT_FALSE(slot);
        return;
    }
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->layer, c.layer);
    EXPECT_EQ(slot->n, c.n);
    EXPECT_EQ(slot->k, c.k);
    // Layer 0 starts straight in front (-z); higher layers half a slot on, all on one circle.
    const float pi = glm::pi<float>();
    // For index 11 (layer 1, n 10, k 1) the start is -90° + 18° = -72°, and one step of 36° back
    // gives -108°. The half slot puts a higher layer's spots between those of layer 0, though the
    // radius is the same.
    const float start = c.layer == 0 ? -pi / 2.f : -pi / 2.f + pi / static_cast<float>(c.n);
    const float angle = start - 2.f * pi * static_cast<float>(c.k) / static_cast<float>(c.n);
    // The last argument is an offset that gets scaled by the radius: (0, 0, 1) with radius 3 puts
    // the centre at (0, 0, 3). Slot 0 of layer 0, at -90°, therefore lands on the origin.
    const glm::vec3 spot = BossSurroundLayout::CircleSpot(*slot, 3.f, glm::vec3(0.f, 0.f, 1.f));
    EXPECT_NEAR(spot.x, 3.f * std::cos(angle), 1e-4f);
    EXPECT_NEAR(spot.z, 3.f * (std::sin(angle) + 1.f), 1e-4f);
    EXPECT_NEAR(glm::length(spot - glm::vec3(0.f, 0.f, 3.f)), 3.f, 1e-4f);
}

// The layers hold 10, 10, 20 and 40 slots, so they begin at indexes 0, 10, 20 and 40. The cases
// take the ends of each layer. The last layer is cut short by the count: index 49 is its tenth
// entry and gets k 5. Index 50 and index -1 are just outside the range.
INSTANTIATE_TEST_SUITE_P(BossTree, CircleLayers,
                         ::testing::Values(CircleCase{0, 0, 10, 0}, CircleCase{1, 0, 10, 1},
                                           CircleCase{2, 0, 10, 9}, CircleCase{9, 0, 10, 5},
                                           CircleCase{10, 1, 10, 0}, CircleCase{11, 1, 10, 1},
                                           CircleCase{19, 1, 10, 5}, CircleCase{20, 2, 20, 0},
                                           CircleCase{22, 2, 20, 19}, CircleCase{39, 2, 20, 10},
                                           CircleCase{40, 3, 40, 0}, CircleCase{49, 3, 40, 5},
                                           CircleCase{50, -1, 0, 0}, CircleCase{-1, -1, 0, 0}));

// After slot 0, an odd j goes to (j + 1) / 2 on one side and an even j to n - j / 2 on the other.
// With n 10, j 3 gives 2 and j 4 gives 8, so a partly filled layer stays balanced round the front.
TEST(BossTreeLayout, LayersFillTheirSlotsAlternatelyOnBothSides) {
    std::vector<int> order;
    for (int j = 0; j < 10; ++j)
        order.push_back(BossSurroundLayout::SlotOrder(j, 10));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 9, 2, 8, 3, 7, 4, 6, 5}));
}

TEST(BossTreeLayout, PolygonSpotsWalkTheEdgesInOrder) {
    // A 4 × 2 rectangle: circumference 12.
    const std::vector<glm::vec3> corners{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}};
    // There are as many edges as corners: the last one leads from corner 3 back to corner 0.
    EXPECT_EQ(BossSurroundLayout::EdgeLengths(corners), (std::vector<float>{4.f, 2.f, 4.f, 2.f}));
    struct Case {
        int index;
        glm::vec3 spot;
    };
    // A spot lies k / n of the circumference along the outline, so 10 slots are 1.2 apart. Index 2
    // has k 9, which is 10.8. The first three edges use up 10 of it, and the other 0.8 leads from
    // (0, 0, 2) down to z 1.2.
    const Case cases[] = {
        {0, {0, 0, 0}},     // corner 0
        {1, {1.2f, 0, 0}},  // 1.2 along the first edge
        {2, {0, 0, 1.2f}},  // k = 9: 10.8, on the closing edge back to corner 0
        {4, {0.4f, 0, 2}},  // k = 8: 9.6, 3.6 along the third edge
        {7, {4, 0, 0.8f}},  // k = 4: 4.8, 0.8 up the second edge
        {10, {0.6f, 0, 0}}, // layer 1 starts half a slot (0.6) on
        {20, {0.3f, 0, 0}}, // layer 2: 20 slots, half of 0.6
    };
    for (const Case& c : cases) {
        const auto slot = BossSurroundLayout::SlotOf(c.index, 50);
        ASSERT_TRUE(slot) << c.index;
        const glm::vec3 spot = BossSurroundLayout::PolygonSpot(*slot, corners);
        EXPECT_NEAR(glm::distance(spot, c.spot), 0.f, 1e-4f) << c.index;
    }
}

// The level as the boss sees it, recording the calls.
struct RecordingBossLevel : BossTreeLevel {
    PlayerData* BossPlayerData() const override { return player; }
    void ShowBossHPBar(bool shown) override { barShown.push_back(shown); }
    void RefreshBossHPBar(float from, float to) override { refreshes.push_back({from, to}); }
    void SetMenuButtonsState(bool active) override { buttons.push_back(active); }
    void PauseCrowdSpawn() override { ++spawnPauses; }
    // A fixed point whatever the argument, so the coins' goal needs no camera or screen layout.
    glm::vec3 GoldCounterWorldPos(float) const override { return {0.f, 20.f, 0.f}; }
    void ShowBossExplosion(Transform&, const glm::vec3&) override { ++explosions; }
    void PlayBossSound(SoundId id) override { sounds.push_back(id); }
    void ShakeCamera() override { ++shakes; }
    // Clears the debt on the player data as well as counting, so a test can see that the reward is
    // owed until this call and no longer. The player must be set by then.
    void PayBossReward() override {
        ++payments;
        player->SetHasCachedBossReward(false);
    }
    void BossLevelOver() override { ++levelOvers; }
    // Stores a handle, not ownership: when the scene destroys the object the entry stays in the
    // list but tests false.
    void KeepUntilLevelReset(SceneObject* object) override { kept.emplace_back(object); }

    PlayerData* player = nullptr;
    std::vector<bool> barShown, buttons;
    std::vector<std::pair<float, float>> refreshes;
    std::vector<SoundId> sounds;
    int spawnPauses = 0, explosions = 0, shakes = 0, payments = 0, levelOvers = 0;
    std::vector<Handle<SceneObject>> kept;
};

// A boss set up in a full forest world with a recording level. Roots passed in are searched before
// the shipped content, which lets a test bring its own boss prefab.
struct BossWorld {
    explicit BossWorld(const char* name = "Boss/Boss_GiantOak", std::vector<std::filesystem::path> roots = {})
        : world(std::move(roots)) {
        // Set before Initialize, so that BossPlayerData() has an answer from the boss's first call
        // on.
        level.player = world.player.get();
        auto prefab = world.context.resources.LoadPrefab(name);
        // The boss stands at z 10, so world positions expected in the tests are prefab positions
        // plus (0, 0, 10).
        SceneObject* object = world.context.scene.Instantiate(*prefab, glm::vec3(0.f, 0.f, 10.f),
                                                              glm::quat(1.f, 0.f, 0.f, 0.f));
        boss = object->GetComponent<BossTree>();
        boss->Initialize(&level);
        world.Frames(1);
    }
    // Counts the coins still alive among the kept objects. Handles of destroyed objects are
    // skipped, so the number falls as coins go.
    int Coins() const {
        int coins = 0;
        for (auto& object : level.kept)
            if (object && object->Name() == "GoldenCoin")
                ++coins;
        return coins;
    }
    ForestWorld world;
    RecordingBossLevel level;
    BossTree* boss = nullptr;
};

TEST(BossTree, CircleSpotsRunOutAtTheSurroundCount) {
    BossWorld w;
    ASSERT_EQ(w.boss->SurroundMode(), BossSurroundMode::Circle);
    const int count = w.boss->SurroundCount();
    ASSERT_EQ(count, 50);
    for (int i = 0; i < count; ++i) {
        glm::vec3 spot;
        int layer = -2;
        // Facing is an optional output: null is accepted when the caller has no use for it.
        ASSERT_TRUE(w.boss->GetTargetPos(spot, layer, nullptr)) << i;
        // Round the boss, which stands at z = 10.
        EXPECT_GT(glm::distance(spot, glm::vec3(0.f, 0.f, 10.f)), 1.f);
    }
    // Both outputs start with values that a refusal must overwrite, so the checks below prove that
    // it resets them to zero and -1.
    glm::vec3 spot(1.f);
    int layer = 0;
    EXPECT_FALSE(w.boss->GetTargetPos(spot, layer, nullptr));
    EXPECT_EQ(layer, -1);
    EXPECT_EQ(spot, glm::vec3(0.f));
    // A refused request is counted as well: 50 spots given plus one refusal make 51.
    EXPECT_EQ(w.boss->OccupiedCount(), count + 1);
}

TEST(BossTree, CustomSpotsAreItsPointsWithTheirFacingWhateverTheSurroundCount) {
    tc::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Boss");
    // The nested braces follow nlohmann's rule that a list of pairs with string keys becomes an
    // object and other lists become arrays. So the point names form an array, and the extra pair
    // of braces round the component makes an array of one. The surround count of 50 is set far
    // above the two points on purpose, to show which of them limits the spots.
    nlohmann::json prefab = {{"name", "CustomBoss"},
                             {"components",
                              {{{"type", "BossTree"},
                                {"m_Id", 190},
                                {"m_BossSurroundMode", 2},
                                {"m_SurroundCount", 50},
                                {"m_CustomPoints", {"Spots/A", "Spots/B"}}}}},
                             {"children",
                              {{{"name", "Spots"},
                                {"children",
                                 {{{"name", "A"}, {"position", {2, 0, 0}}, {"rotation", {0, 90, 0}}},
                                  {{"name", "B"}, {"position", {-2, 0, 0}}, {"rotation", {0, -90, 0}}}}}}}}};
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the boss is loaded from it.
    std::ofstream(dir.Path() / "Boss/CustomBoss.json") << prefab.dump();
    BossWorld w("Boss/CustomBoss", {dir.Path()});
    glm::vec3 spot;
    int layer = -1;
    glm::quat facing(1.f, 0.f, 0.f, 0.f);
    ASSERT_TRUE(w.boss->GetTargetPos(spot, layer, &facing));
    // Point A sits at (2, 0, 0) in the prefab and the boss at z 10, which makes (2, 0, 10).
    EXPECT_NEAR(glm::distance(spot, glm::vec3(2.f, 0.f, 10.f)), 0.f, 1e-4f);
    EXPECT_EQ(layer, 0);
    // The yaw comes from an arcsine, which is steep near 90°: a rounding error of 1e-7 in the sine
    // already moves the angle by about 4e-4. Hence the wider tolerance here.
    EXPECT_NEAR(glm::eulerAngles(facing).y, glm::half_pi<float>(), 1e-3f);
    ASSERT_TRUE(w.boss->GetTargetPos(spot, layer, &facing));
    EXPECT_NEAR(glm::distance(spot, glm::vec3(-2.f, 0.f, 10.f)), 0.f, 1e-4f);
    EXPECT_FALSE(w.boss->GetTargetPos(spot, layer, &facing)) << "two points, two spots";
    // The configured count is reported unchanged, even though the points ran out at two.
    EXPECT_EQ(w.boss->SurroundCount(), 50);
}

TEST(BossTree, HitsShowTheBarAndTheIdleEffectStopsAtThirtyPercent) {
    BossWorld w;
    ASSERT_NE(w.boss->Row(), nullptr);
    const float max = w.boss->Data()->MaxHP();
    SceneObject* worker = w.world.MakeWorker({0, 0, 6});
    ASSERT_TRUE(w.boss->IsIdleEffectPlaying());
    // The two hits take 10 % and 50 %, leaving 90 % and then 40 % of the hit points. The second
    // refresh must therefore report 0.4.
    w.boss->ApplyDamage(worker, max * 0.1f);
    w.boss->ApplyDamage(worker, max * 0.5f);
    EXPECT_EQ(w.level.barShown, (std::vector<bool>{true})) << "the first hit shows the bar, once";
    ASSERT_EQ(w.level.refreshes.size(), 2u);
    EXPECT_FLOAT_EQ(w.level.refreshes[1].first, 0.4f);
    EXPECT_FLOAT_EQ(w.level.refreshes[1].second, 0.4f);
    EXPECT_TRUE(w.boss->IsIdleEffectPlaying());
    // Takes the boss from 40 % to 30 %. The limit itself counts as reached, so the effect stops
    // here and not at the next hit.
    w.boss->ApplyDamage(worker, max * 0.1f);
    EXPECT_FALSE(w.boss->IsIdleEffectPlaying()) << "a hit that leaves 30 % stops it";
    EXPECT_TRUE(w.level.sounds.empty()) << "no death yet";
}

TEST(BossTree, DeathBurstsThePiecesAndTheCoinsPayOnceThenEndTheLevel) {
    BossWorld w;
    SceneObject* worker = w.world.MakeWorker({0, 0, 6});
    const float max = w.boss->Data()->MaxHP();
    // The full hit points in one hit, so death comes on the very first blow. The checks up to the
    // first wait run without a frame in between: the death sequence's opening steps happen inside
    // ApplyDamage.
    w.boss->ApplyDamage(worker, max);
    w.boss->ApplyDamage(worker, 10.f); // a hit after death starts nothing
    EXPECT_EQ(w.level.sounds, std::vector<SoundId>{BossTree::kDeathSoundId});
    EXPECT_TRUE(w.world.player->HasCachedBossReward()) << "owed from the moment of death";
    EXPECT_EQ(w.level.spawnPauses, 1);
    EXPECT_EQ(w.level.buttons, std::vector<bool>{false});
    EXPECT_EQ(w.level.shakes, 1);
    EXPECT_EQ(w.level.explosions, 1);
    EXPECT_EQ(w.level.barShown.back(), false);
    // The index where the remaining parts begin has reached the part count, so no part is left
    // standing on the tree. The pieces thrown off are held as one batch.
    EXPECT_EQ(w.boss->RemainPartStartIndex(), w.boss->PartCount());
    EXPECT_EQ(w.boss->CachedBatchCount(), 1u);
    EXPECT_EQ(w.Coins(), BossTree::kCoinCount);

    // The first coin flies at 3 s and pays when it has shrunk (4 s); the last ends the level.
    w.world.Seconds(3.1);
    // 3.1 s after death the first coin has set off but is not home, so the sound has played and
    // nothing is paid yet.
    EXPECT_EQ(w.level.sounds.back(), BossTree::kCoinFlySoundId);
    EXPECT_EQ(w.level.payments, 0);
    // Now 4.1 s after death, just past the first coin's arrival. That coin alone triggers the
    // payment; later ones must not pay again.
    w.world.Seconds(1.0);
    EXPECT_EQ(w.level.payments, 1);
    EXPECT_FALSE(w.world.player->HasCachedBossReward());
    EXPECT_EQ(w.level.levelOvers, 0);
    // At 5.6 s the last coin is home too. The level may end only then, and the payment count must
    // still be 1.
    w.world.Seconds(1.5);
    EXPECT_EQ(w.level.levelOvers, 1);
    EXPECT_EQ(w.level.payments, 1);
    EXPECT_EQ(w.Coins(), 0) << "every coin is gone once home";
    // The pieces are put away after their idle time.
    EXPECT_EQ(w.boss->CachedBatchCount(), 0u);
}

TEST(BossTree, MissingRowIsLoggedAndTheBossTakesNoDamage) {
    tc::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Boss");
    std::ofstream(dir.Path() / "Boss/Nameless.json")
        << R"({"name": "Nameless", "components": [{"type": "BossTree", "m_Id": 12345}]})";
    // The capture has to exist before the world, because the message is logged while BossWorld's
    // constructor sets up the boss.
    LogCapture log;
    BossWorld w("Boss/Nameless", {dir.Path()});
    EXPECT_TRUE(log.Contains("can't find 12345 in boss tree table."));
    // Damage this large would kill a boss that has hit points. The silent sound list shows that
    // without a table row the death sequence doesn't start.
    w.boss->ApplyDamage(w.world.MakeWorker({0, 0, 0}), 1e9f);
    EXPECT_TRUE(w.level.sounds.empty());
}

} // namespace
} // namespace tc::game
