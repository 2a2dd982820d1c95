/*
 * Checks how damage turns into the attacked and dead callbacks. A small target counts the
 * callbacks, and each case hands it a fresh hit point record through OnShow before applying a list
 * of hits in order. The attacked callback depends on the hit point ratio dropping, the dead
 * callback on hit points first reaching zero, so the two can come apart. Without a record, damage
 * has no effect at all.
 */
#include "engine/app/EngineContext.h"
#include "game/forest/AttackableObject.h"
#include "game/forest/TreeData.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace tc::game {
namespace {

class CountingTarget : public AttackableObject {
public:
    CountingTarget() : AttackableObject(nullptr) {}
    void OnAttacked(SceneObject*) override {
        ++attacked;
        ratios.push_back(Data()->HPRatio());
    }
    void OnDead(SceneObject*) override { ++dead; }
    int attacked = 0;
    int dead = 0;
    std::vector<float> ratios;
};

// One list of hits against a record that starts at maxHp, with the callback counts and hit points
// expected after the last hit.
struct DamageCase {
    const char* name;
    float maxHp;
    std::vector<float> hits;
    int attacked;
    int dead;
    float hpAfter;
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, AttackedOnEveryDropDeadOnceWhenHpFirstReachesZero) {
    const DamageCase& c = GetParam();
    EngineContext context{tc::TestEngineOptions()};
    auto* target = context.scene.CreateObject("Target")->AddComponent<CountingTarget>();
    // The record must be given before the first hit. It starts full, so hit points equal maxHp
    // here.
    target->OnShow(std::make_shared<TreeData>(c.maxHp));
    for (float hit : c.hits)
        target->ApplyDamage(nullptr, hit);
    EXPECT_EQ(target->attacked, c.attacked);
    EXPECT_EQ(target->dead, c.dead);
    EXPECT_FLOAT_EQ(target->Data()->HP(), c.hpAfter);
    // Being dead follows from the hit points left, so negative values count as dead too.
    EXPECT_EQ(target->IsDead(), c.hpAfter <= 0.f);
}

// In overkillThenMore, 50 falls to -30, -40 and -50: three drops of the ratio, but zero is crossed
// once, so one death. In zeroDamage the ratio stays put and nothing is called.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTest,
    ::testing::Values(DamageCase{"partial", 100, {30, 30}, 2, 0, 40},
                      DamageCase{"exactKill", 100, {60, 40}, 2, 1, 0},
                      // No lower bound: hits on a dead tree keep lowering HP and call OnAttacked again.
                      DamageCase{"overkillThenMore", 50, {80, 10, 10}, 3, 1, -50},
                      DamageCase{"zeroDamage", 100, {0, 0}, 0, 0, 100},
                      // A heal raises the ratio: not an attack.
                      DamageCase{"negativeDamage", 100, {-10}, 0, 0, 110},
                      // Without full hit points the ratio is 0 and cannot drop; death still counts.
                      DamageCase{"zeroMaxHp", 0, {5}, 0, 0, -5}),
    [](const auto& info) { return std::string(info.param.name); });

// OnShow is left out on purpose. A target with no record also reports that it isn't dead.
TEST(DamageTest, WithoutRecordNothingHappens) {
    EngineContext context{tc::TestEngineOptions()};
    auto* target = context.scene.CreateObject("Target")->AddComponent<CountingTarget>();
    target->ApplyDamage(nullptr, 1000.f);
    EXPECT_EQ(target->attacked, 0);
    EXPECT_EQ(target->dead, 0);
    EXPECT_FALSE(target->IsDead());
}

TEST(DamageTest, HpRatioIsZeroWithoutFullHitPoints) {
    EXPECT_FLOAT_EQ(TreeData(80.f).HPRatio(), 1.f);
    TreeData data(0.f);
    // Hit points of 10 over a maximum of 0 would be a division by zero; the ratio is defined as 0
    // instead.
    data.SetHP(10.f);
    EXPECT_FLOAT_EQ(data.HPRatio(), 0.f);
}

} // namespace
} // namespace tc::game
