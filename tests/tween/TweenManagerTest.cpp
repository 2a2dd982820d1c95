/*
 * Steps a TweenManager through chosen time steps and checks where its tweens leave their targets,
 * which callbacks run and in what order. Most tests share a fixture that owns a scene and a
 * manager: they make an object, start tweens on its Transform, pass time with Update or Run, then
 * read the Transform back. Update takes two deltas, scaled then real time, and nothing moves
 * between calls. Results reached midway are compared with a tolerance, while most end values are
 * compared exactly, because a tween must land on its target whatever the frame steps were. The
 * last test runs the manager inside an EngineContext instead, where RunFrame drives it.
 */
#include "engine/tween/TweenManager.h"
#include "engine/app/EngineContext.h"
#include "engine/tween/EaseCurve.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tc {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The order of the members matters: scene is built from clock, random and routines, and routines
// from clock, so they must be declared in this order. Destruction runs backwards, so the manager
// goes before the scene whose transforms its tweens write to.
class TweenTest : public testing::Test {
protected:
    TweenTest() : scene(clock, random, routines) {}

    Transform& MakeObject(const glm::vec3& position = glm::vec3(0.f)) {
        SceneObject* o = scene.CreateObject("Tweened");
        o->GetTransform().SetLocalPosition(position);
        return o->GetTransform();
    }
    // Steps the manager for `seconds` of game time in frames.
    void Run(float seconds, float dt = kFrame) {
        // The small margin keeps a sum that falls just short of the requested time through float
        // rounding from adding one more frame. Over long runs the rounding can outgrow it, so
        // callers should not rely on an exact frame count.
        for (float t = 0.f; t < seconds - 1e-6f; t += dt)
            tweens.Update(dt, dt);
    }

    Clock clock;
    Random random;
    RoutineRunner routines{clock};
    Scene scene;
    TweenManager tweens;
};

// Compares each axis on its own, so a failure shows which one is off. It suits values that went
// through arithmetic; landings that must be exact use EXPECT_EQ on the whole vector.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MoveFollowsItsEaseAndLandsExactlyAfterItsDelay) {
    Transform& t = MakeObject({1, 0, 0});
    int starts = 0;
    int completions = 0;
    tweens.Move(t, {3, 0, 4}, 1.f)
        .SetEase(Ease::InQuad)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completions; });
    // The start value is read when the delay ends, so a move made meanwhile counts.
    tweens.Update(0.25f, 0.25f);
    // This falls halfway through the delay. If the tween had read its start when it was created,
    // it would set out from (1, 0, 0) and the halfway check below would fail.
    t.SetPosition({-1, 0, 0});
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(starts, 1);
    tweens.Update(0.5f, 0.5f);
    // Half of the one-second duration has passed and InQuad gives 0.5 * 0.5 = 0.25, so x is -1 + 4
    // * 0.25 = 0 and z is 4 * 0.25 = 1.
    ExpectVec(t.Position(), glm::vec3(-1, 0, 0) + (glm::vec3(3, 0, 4) - glm::vec3(-1, 0, 0)) * 0.25f);
    // This step overshoots the end by 0.1 s. The surplus must neither carry the object past the
    // target nor run the completion twice.
    tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(t.Position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ReducedMotionTakesTheOvershootOutOfBackEases) {
    // Each call makes a new object, so the second run does not start from where the first one
    // ended. The setting is applied before the tween is created. Thirty frames last 0.5 s, which
    // covers the whole 0.4 s tween including its landing.
    auto highest = [this](bool reduced) {
        tweens.SetReducedMotion(reduced);
        Transform& t = MakeObject();
        tweens.MoveLocalX(t, 1.f, 0.4f).SetEase(Ease::OutBack);
        float top = 0.f;
        for (int frame = 0; frame < 30; ++frame) {
            tweens.Update(kFrame, kFrame);
            top = std::max(top, t.LocalPosition().x);
        }
        EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f);
        return top;
    };
    // The plain OutBack formula peaks at about 1.1 a little after the middle of the tween, so 1.05
    // is passed even though the frames sample the curve only at intervals.
    EXPECT_GT(highest(false), 1.05f);
    EXPECT_LE(highest(true), 1.f);
}

TEST_F(TweenTest, ScaledClockUnlessRealTime) {
    Transform& scaled = MakeObject();
    Transform& real = MakeObject();
    tweens.MoveLocalX(scaled, 1.f, 1.f).SetEase(Ease::Linear);
    tweens.MoveLocalX(real, 1.f, 1.f).SetEase(Ease::Linear).SetRealTime();
    tweens.Update(0.15f, 0.5f); // slow motion: 0.3 time scale
    // Both tweens are linear over one unit and one second, so each position equals the time that
    // tween has counted: the first delta for the scaled one, the second for the real-time one.
    EXPECT_NEAR(scaled.LocalPosition().x, 0.15f, 1e-6f);
    EXPECT_NEAR(real.LocalPosition().x, 0.5f, 1e-6f);
}

TEST_F(TweenTest, AuthoredCurveEase) {
    Transform& t = MakeObject();
    auto curve = std::make_shared<EaseCurve>(
        std::vector<EaseCurve::Key>{{0.f, 0.f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    tweens.MoveLocalY(t, 100.f, 1.f).SetEase(curve);
    tweens.Update(0.5f, 0.5f);
    // The middle key holds 2, which is twice the way from 0 to 100. Curve values above 1 therefore
    // pass through unclamped, and the end is still exact because the last key holds 1.
    EXPECT_NEAR(t.LocalPosition().y, 200.f, 1e-3f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(t.LocalPosition().y, 100.f);
}

TEST_F(TweenTest, LoopsRestartOrAddUp) {
    Transform& restart = MakeObject();
    Transform& incremental = MakeObject();
    int done = 0;
    tweens.MoveLocalX(restart, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
    tweens.MoveLocalX(incremental, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // One update crosses a loop boundary, and the 0.25 s left over must carry into the second
    // loop. Restart begins again from 0 and shows 0.25, while Incremental adds the finished loop
    // and shows 1.25.
    tweens.Update(1.25f, 1.25f);
    EXPECT_NEAR(restart.LocalPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(incremental.LocalPosition().x, 1.25f, 1e-5f);
    // The total is now 3.25 s against three loops of one second. Restart rests at the end of its
    // last loop, Incremental at three times the distance, and the completion has run once for the
    // whole tween, not once per loop.
    tweens.Update(2.f, 2.f);
    EXPECT_EQ(restart.LocalPosition().x, 1.f);
    EXPECT_NEAR(incremental.LocalPosition().x, 3.f, 1e-5f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SpinBeyond360LoopsForever) {
    Transform& coin = MakeObject();
    Tween spin = tweens.RotateLocal(coin, {0, 360, 0}, 0.3f, RotateMode::FastBeyond360)
                     .SetLoops(-1)
                     .SetEase(Ease::Linear);
    tweens.Update(0.15f, 0.15f);
    // Half a turn: a shortest-way tween to (0, 360, 0) would not have moved at all.
    ExpectVec(coin.LocalRotation() * glm::vec3(1, 0, 0), {-1, 0, 0}, 1e-4f);
    Run(30.f, 0.1f);
    EXPECT_TRUE(spin.IsActive());
    // 30 s divided by 0.3 s is 100 loops. Asking for 99 leaves room for the rounding of the summed
    // steps.
    EXPECT_GE(spin.CompletedLoops(), 99);
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    Transform& t = MakeObject();
    tweens.RotateLocal(t, glm::vec3(0, 270, 0), 1.f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    // From 0 to 270 degrees the short way is -90, so halfway is -45, which reads back as 315.
    EXPECT_NEAR(t.LocalEulerAngles().y, 315.f, 1e-2f); // -45 degrees, not +135
    tweens.Update(0.5f, 0.5f);
    ExpectVec(t.LocalRotation() * glm::vec3(0, 0, 1), {-1, 0, 0}, 1e-5f);
}

// Jumps, punches and shakes end exactly where they must, whatever their wiggles.
TEST_F(TweenTest, JumpPunchAndShakeEndExactly) {
    Transform& jumper = MakeObject({0, 1.6f, 0});
    Transform& log = MakeObject({0, 0.5f, 0});
    Transform& button = MakeObject();
    Transform& can = MakeObject();
    Transform& cell = MakeObject({10, 20, 0});
    Transform& boss = MakeObject();
    button.SetLocalScale(glm::vec3(1.f));
    can.SetLocalRotation(Transform::FromEuler({0, 30, 0}));
    boss.SetLocalRotation(Transform::FromEuler({0, 180, 0}));
    // The starting rotations are kept because the punch and the shake must return to them, whereas
    // the jumps must end at a new place.
    const glm::quat canStart = can.LocalRotation();
    const glm::quat bossStart = boss.LocalRotation();

    float highest = 0.f;
    tweens.Jump(jumper, {3, 0, 1}, 2.f, 1, 0.5f).SetEase(Ease::InQuart);
    tweens.JumpLocal(log, {0, 0.5f, 2}, 1.f, 3, 0.5f);
    tweens.PunchScale(button, glm::vec3(0.25f), 0.3f, 8, 1.f);
    tweens.PunchRotation(can, {0, 0, 45}, 0.5f, 10, 1.f);
    tweens.ShakePosition(cell, 0.6f, {4, 4, 4}, 10, 90.f, false, true);
    tweens.ShakeRotation(boss, 0.2f, {0, 0, 1}, 100, 90.f, true);
    bool punched = false;
    bool shaken = false;
    // Forty frames last about 0.67 s, just longer than the 0.6 s shake, which is the longest tween
    // here. If a duration is raised, this count has to follow or the exact checks and the zero
    // active count fail.
    for (int i = 0; i < 40; ++i) {
        tweens.Update(kFrame, kFrame);
        highest = std::max(highest, jumper.Position().y);
        // Without these two flags the end checks would also pass for tweens that never moved
        // anything.
        punched |= std::abs(button.LocalScale().x - 1.f) > 0.05f;
        shaken |= glm::distance(cell.LocalPosition(), glm::vec3(10, 20, 0)) > 0.5f;
    }
    // The jump starts at y = 1.6 and ends at 0, so a plain descent could not rise above 1.6. Only
    // the arc can.
    EXPECT_GT(highest, 1.6f);
    EXPECT_TRUE(punched);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(jumper.Position(), glm::vec3(3, 0, 1));
    EXPECT_EQ(log.LocalPosition(), glm::vec3(0, 0.5f, 2));
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(cell.LocalPosition(), glm::vec3(10, 20, 0));
    // Rotations are compared component by component with a tolerance. A quaternion and its
    // negative are the same rotation, but this check would reject a flipped sign.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(can.LocalRotation()[i], canStart[i], 1e-6f);
        EXPECT_NEAR(boss.LocalRotation()[i], bossStart[i], 1e-6f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeStaysOnItsAxesAndWithinStrength) {
    Transform& boss = MakeObject();
    Transform& cell = MakeObject();
    tweens.ShakeRotation(boss, 0.2f, {0, 0, 1}, 100, 90.f, true);
    tweens.ShakePosition(cell, 1.f, {0, 3, 0}, 10, 90.f, true, false);
    float maxZ = 0.f;
    // Twelve frames last 0.2 s, the full length of the rotation shake, while the position shake is
    // still running.
    for (int i = 0; i < 12; ++i) {
        tweens.Update(kFrame, kFrame);
        glm::vec3 e = glm::degrees(glm::eulerAngles(boss.LocalRotation()));
        EXPECT_NEAR(e.x, 0.f, 1e-3f);
        EXPECT_NEAR(e.y, 0.f, 1e-3f);
        EXPECT_LE(std::abs(e.z), 1.f + 1e-4f);
        maxZ = std::max(maxZ, std::abs(e.z));
        glm::vec3 p = cell.LocalPosition();
        EXPECT_EQ(p.x, 0.f);
        EXPECT_EQ(p.z, 0.f);
        EXPECT_EQ(p.y, std::round(p.y)); // snapping
        // With strength on y alone and snapping on, y can only take whole values from -3 to 3, and
        // the other axes stay at exactly 0.
        EXPECT_LE(std::abs(p.y), 3.f);
    }
    EXPECT_GT(maxZ, 0.3f);
}

TEST_F(TweenTest, PunchRespectsElasticity) {
    Transform& springy = MakeObject();
    Transform& stiff = MakeObject();
    tweens.PunchPosition(springy, {1, 0, 0}, 1.f, 4, 1.f);
    tweens.PunchPosition(stiff, {1, 0, 0}, 1.f, 4, 0.f);
    float springyLow = 0.f;
    float stiffLow = 0.f;
    // One frame short of the full second, so the lows are gathered while both punches are still
    // under way.
    for (int i = 0; i < 59; ++i) {
        tweens.Update(kFrame, kFrame);
        springyLow = std::min(springyLow, springy.LocalPosition().x);
        stiffLow = std::min(stiffLow, stiff.LocalPosition().x);
    }
    // Full elasticity swings back through the start to the far side. With elasticity 0 the object
    // returns to the start without crossing it.
    EXPECT_LT(springyLow, -0.3f);
    EXPECT_GE(stiffLow, 0.f);
}

TEST_F(TweenTest, PathGoesThroughItsPointsFromTheCurrentPosition) {
    Transform& wood = MakeObject({0, 0, 0});
    std::vector<glm::vec3> points{{0, 0, 0}, {-50, 60, 0}, {100, 120, 5}};
    tweens.Path(wood, points, 0.7f, 10).SetEase(Ease::Linear);
    float closest[3] = {1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 700; ++i) {
        tweens.Update(0.001f, 0.001f);
        for (int k = 0; k < 3; ++k)
            closest[k] =
                std::min(closest[k], glm::distance(wood.Position(), points[static_cast<std::size_t>(k)]));
    }
    for (float d : closest)
        EXPECT_LT(d, 0.5f);        // one millisecond of travel
    tweens.Update(0.001f, 0.001f); // the float sum of the steps falls just short of 0.7
    EXPECT_EQ(wood.Position(), points.back());

    // Local paths move the local position under a moved parent.
    SceneObject* parent = scene.CreateObject("Parent");
    parent->GetTransform().SetPosition({100, 0, 0});
    Transform& child = scene.CreateObject("Child", &parent->GetTransform())->GetTransform();
    tweens.PathLocal(child, {{1, 0, 0}, {1, 1, 0}}, 1.f);
    tweens.Update(1.f, 1.f);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(1, 1, 0));
    ExpectVec(child.Position(), {101, 1, 0});
}

TEST_F(TweenTest, CompleteJumpsEveryTweenOfTheTargetToItsEnd) {
    Transform& dialog = MakeObject();
    Transform& other = MakeObject();
    std::vector<std::string> order;
    tweens.Scale(dialog, 1.f, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { order.push_back("scale"); });
    tweens.MoveLocalY(dialog, 500.f, 1.5f)
        .SetDelay(1.f)
        .OnStart([&] { order.push_back("start"); })
        .OnComplete([&] { order.push_back("move"); });
    tweens.MoveLocalX(other, 5.f, 1.f);
    tweens.Update(0.1f, 0.1f);
    // Only 0.1 s has passed, so the move is still in its one-second delay. Completing it must run
    // its start callback before its completion, in the order a normal run would give.
    EXPECT_EQ(tweens.Complete(&dialog), 2);
    EXPECT_EQ(dialog.LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(dialog.LocalPosition().y, 500.f);
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "start", "move"}));
    EXPECT_TRUE(tweens.IsTweening(&other));
    EXPECT_EQ(tweens.Complete(&dialog), 0);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(order.size(), 3u); // completions run once
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    Transform& t = MakeObject();
    bool completed = false;
    Tween tween = tweens.MoveLocalX(t, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(tweens.Kill(&t), 1);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 5.f, 1e-5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    // A dead handle is harmless, even when its slot has been reused.
    Tween next = tweens.MoveLocalX(t, 20.f, 1.f);
    // These calls go through the handle of the killed tween. They must not reach the new one,
    // which may occupy the same slot.
    tween.Kill();
    tween.SetDelay(3.f);
    EXPECT_TRUE(next.IsActive());
    // Killing with completion ends it at once.
    tweens.Kill(&t, true);
    EXPECT_EQ(t.LocalPosition().x, 20.f);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    SceneObject* coin = scene.CreateObject("Coin");
    bool completed = false;
    Tween tween = tweens.Move(coin->GetTransform(), {0, 5, 0}, 1.f).OnComplete([&] { completed = true; });
    tweens.Update(0.5f, 0.5f);
    scene.Destroy(coin);
    // Destroy and the flush together remove the object. The tween has to be gone right after them,
    // before another Update could touch the transform.
    scene.FlushDestroyed();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    tweens.Update(1.f, 1.f); // would write into the freed transform (ASan) if it ran
    tweens.Complete(coin);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweens) {
    Transform& a = MakeObject();
    Transform& b = MakeObject();
    int chained = 0;
    tweens.MoveLocalX(a, 1.f, 0.5f).OnComplete([&] {
        // A follow-up started from a completion begins with the next update.
        tweens.MoveLocalX(a, 0.f, 0.5f).OnComplete([&] { ++chained; });
        tweens.Complete(&b);
    });
    tweens.MoveLocalX(b, 7.f, 10.f).OnComplete([&] { tweens.Kill(&a); });
    // The completion of a starts a follow-up on a and completes b, whose own completion then kills
    // every tween of a, the follow-up included. All of this nests inside one Update, so the
    // manager has to stand tweens being added and removed while it runs them.
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(a.LocalPosition().x, 1.f);
    EXPECT_EQ(b.LocalPosition().x, 7.f);
    tweens.Update(0.5f, 0.5f); // the follow-up was killed by b's completion
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, GetterSetterTweensAndDelayCallbacks) {
    struct Group : Object {
        float alpha = 0.f;
    } group;
    auto get = [&] {
        return group.alpha;
    };
    auto set = [&](const float& v) {
        group.alpha = v;
    };
    tweens.Fade(TweenTarget::Of(group), get, set, 1.f, 0.2f).SetEase(Ease::Linear);
    tweens.Fade(TweenTarget::Of(group), get, set, 0.f, 0.5f).SetEase(Ease::Linear).SetDelay(1.f);
    glm::vec4 colour(1, 0, 0, 1);
    tweens
        .To(
            TweenTarget(&colour), [&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
            glm::vec4(0, 0, 1, 0), 1.f)
        .SetEase(Ease::Linear);
    bool called = false;
    tweens.Delay(TweenTarget(), 0.7f, [&] { called = true; });
    tweens.Update(0.1f, 0.1f);
    // 0.1 s of a 0.2 s fade from 0 to 1 gives 0.5. The second fade is still in its delay and does
    // not interfere, although it has the same target and setter.
    EXPECT_NEAR(group.alpha, 0.5f, 1e-6f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_NEAR(colour.b, 0.6f, 1e-6f);
    // The total is 1.25 s: past the 0.7 s callback, and 0.25 s into the second fade, which is half
    // of it. Had that fade read its start on creation, it would run from 0 to 0.
    tweens.Update(0.65f, 0.65f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f); // the second fade read 1 when its delay ended
    EXPECT_EQ(tweens.CountOf(&group), 1);
}

TEST(TweenInstallTest, RunsInTheTweensStageAsASceneService) {
    EngineContext context{tc::TestEngineOptions()};
    auto manager = TweenManager::Install(context);
    ASSERT_EQ(context.scene.Service<TweenManager>(), manager.get());
    Transform& t = context.scene.CreateObject("Moved")->GetTransform();
    context.scene.Service<TweenManager>()->MoveLocalX(t, 1.f, 0.5f).SetEase(Ease::Linear);
    // RunFrame takes real seconds, so a frame of 0.2 s at half speed gives the tween 0.1 s, a
    // fifth of its 0.5 s.
    context.clock.SetTimeScale(0.5f);
    context.RunFrame(0.2);
    EXPECT_NEAR(t.LocalPosition().x, 0.2f, 1e-5f);
    // The returned pointer keeps the installation alive. Releasing it must take away both the
    // scene service and the frame hook, or the next frame would call into a destroyed manager.
    manager.reset();
    EXPECT_EQ(context.scene.Service<TweenManager>(), nullptr);
    context.RunFrame(0.2); // the hook is gone
}

} // namespace
} // namespace tc
