/*
 * Tests showing, timing out, hiding and reusing particle effects with the shipped tables and
 * assets. The fixture loads the tables and registers the particle components before an effect is
 * asked for. An effect is shown by id at a position, under a parent or none; it then stays in the
 * active list until its time runs out or its owner hides it. Frames are run by hand, so effect
 * time passes only when a test calls for it.
 */
#include "game/feedback/EffectComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

class EffectComponentTest : public ::testing::Test {
protected:
    // The order matters: the tables are read through the resource roots, and the particle
    // component types must be registered before effect assets that use them are built.
    EffectComponentTest() {
        context.resources.SetRoots(Resources::DefaultRoots());
        statics.LoadTables(context.resources);
        RegisterParticleComponents(context.scene.Registry());
        effects = context.scene.CreateObject("Effect")->AddComponent<EffectComponent>();
    }
    // Destroys the scene objects in the destructor body, while the context and the tables are
    // still whole; the members go only afterwards.
    ~EffectComponentTest() override { context.scene.DestroyAll(); }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number doesn't lose
    // one: 0.9 s gives 54 frames, 0.2 s gives 12.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            context.RunFrame(1.0 / 60.0);
    }

    // Declared before the context, so the tables are destroyed after it.
    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    EffectComponent* effects = nullptr;
};

TEST_F(EffectComponentTest, EveryEffectIdShowsItsAsset) {
    for (EffectId id : AllEffectIds) {
        EffectItem* item = effects->ShowEffect(id, {0, 0.1f, 0}, nullptr);
        ASSERT_NE(item, nullptr) << static_cast<int>(id);
        SceneObject* target = item->Target.Get();
        ASSERT_NE(target, nullptr) << static_cast<int>(id);
        EXPECT_NE(target->GetComponentInChildren<ParticleSystem>(), nullptr) << static_cast<int>(id);
        EXPECT_EQ(target->GetTransform().Position(), glm::vec3(0, 0.1f, 0));
    }
    // No frame has run since the first effect was shown, so not even the timed ones have expired
    // and all ten are still listed.
    EXPECT_EQ(effects->ActiveEffectItems().size(), 10u);
}

TEST_F(EffectComponentTest, TimedEffectsHideThemselvesAndUntimedOnesWaitForTheirOwner) {
    // 40006 keeps 1 s; 40009 keeps 0 (until hidden).
    SceneObject* parent = context.scene.CreateObject("Worker");
    // Effect positions are local to the parent: (0, 1, -0.3) under a parent at (5, 0, 5) is (5, 1,
    // 4.7) in the world.
    parent->GetTransform().SetPosition({5, 0, 5});
    EffectItem* timed = effects->ShowEffect(EffectId::SpeedBtnEffectID, {0, 0, 0}, nullptr);
    EffectItem* untimed =
        effects->ShowEffect(EffectId::TimedSpeedUpEffectID, {0, 1, -0.3f}, &parent->GetTransform());
    // Handles to the shown objects are kept because the test looks at them again after their
    // effects have ended.
    Handle<SceneObject> timedTarget = timed->Target;
    Handle<SceneObject> untimedTarget = untimed->Target;
    EXPECT_EQ(untimedTarget->GetTransform().Position(), glm::vec3(5, 1, 4.7f));

    // The two waits bracket the 1 s limit: still showing at 0.9 s, hidden at 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(timedTarget->ActiveInHierarchy());
    Seconds(0.2);
    EXPECT_FALSE(timedTarget->ActiveInHierarchy());
    ASSERT_EQ(effects->ActiveEffectItems().size(), 1u);
    // Far beyond the timed effect's limit, the one with a keep time of 0 must still be showing.
    Seconds(5);
    EXPECT_TRUE(untimedTarget->ActiveInHierarchy());

    effects->HideEffect(untimed);
    EXPECT_FALSE(untimedTarget->ActiveInHierarchy());
    EXPECT_TRUE(effects->ActiveEffectItems().empty());
    // The pool gives the same object back for the same asset.
    EffectItem* again = effects->ShowEffect(EffectId::SpeedBtnEffectID, {1, 0, 0}, nullptr);
    EXPECT_EQ(again->Target.Get(), timedTarget.Get());
    EXPECT_TRUE(timedTarget->ActiveInHierarchy());
}

TEST_F(EffectComponentTest, ResetParentKeepsPooledEffectsAliveWhenTheirParentGoes) {
    SceneObject* parent = context.scene.CreateObject("Slot");
    EffectItem* item =
        effects->ShowEffect(EffectId::CharacterMergeEffectID, {0, 0, 0}, &parent->GetTransform());
    Handle<SceneObject> target = item->Target;
    // Must come before the parent is destroyed. Destroying an object takes its children along, and
    // the pool would lose its object.
    effects->ResetEffectParent();
    EXPECT_EQ(target->GetTransform().Parent(), nullptr);
    context.scene.Destroy(parent);
    // A few frames give the parent's destruction time to take effect before the handle is tested.
    Seconds(0.1);
    EXPECT_TRUE(target.Alive());
}

TEST_F(EffectComponentTest, UnknownIdIsLoggedAndShowsNothing) {
    LogCapture capture;
    // No table row has this id. The call reports it in the log and returns null, and the active
    // list stays empty.
    EXPECT_EQ(effects->ShowEffect(static_cast<EffectId>(12345), {0, 0, 0}, nullptr), nullptr);
    EXPECT_TRUE(capture.Contains("12345"));
    EXPECT_TRUE(effects->ActiveEffectItems().empty());
}

} // namespace
} // namespace tc::game
