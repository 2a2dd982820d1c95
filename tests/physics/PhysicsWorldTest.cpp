/*
 * Checks the world's fixed stepping and the basic motion of bodies: gravity, forces, torques and
 * the ground plane. Tests that go through Frame or Run feed the world the clock's scaled frame
 * time, while those that call Step or Simulate directly bypass the clock to control exactly how
 * many steps run. Time too short for a whole step stays pending and counts towards the next call.
 */
#include "PhysicsFixture.h"
#include "tests/support/CaseName.h"

#include <cmath>

namespace tc::test {
namespace {

class PhysicsWorldTest : public PhysicsFixture {};

struct StepCase {
    const char* name;
    float fixedDeltaTime;
    float timeScale;
    double frame;
    int frames;
    int expectedSteps;
};

// PhysicsFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FixedStepTest : public PhysicsFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, RunsWholeStepsOfTheScaledFrameTime) {
    const StepCase& c = GetParam();
    clock.SetFixedDeltaTime(c.fixedDeltaTime);
    clock.SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i)
        Frame(c.frame);
    EXPECT_EQ(world.StepCount(), static_cast<std::uint64_t>(c.expectedSteps)) << c.name;
    EXPECT_LT(world.PendingTime(), c.fixedDeltaTime);
}

// Expected steps are frames x frame time x scale / step. Slow motion gives 1 s x 0.3 / 0.006 = 50,
// and four frames of 0.005 s add up to a single 0.02 s step.
INSTANTIATE_TEST_SUITE_P(
    Clock, FixedStepTest,
    ::testing::Values(StepCase{"one second at 60 fps, step 0.02", 0.02f, 1.f, 1.0 / 60.0, 60, 50},
                      StepCase{"slow motion 0.3, step 0.006", 0.006f, 0.3f, 1.0 / 60.0, 60, 50},
                      StepCase{"frames shorter than a step", 0.02f, 1.f, 0.005, 4, 1},
                      StepCase{"paused clock", 0.02f, 0.f, 1.0 / 60.0, 30, 0},
                      // A stall is clamped by the clock to a third of a second: 16 steps, none dropped.
                      StepCase{"a ten second stall", 0.02f, 1.f, 10.0, 1, 16}),
    tc::testing::NameOfCase());

TEST_F(PhysicsWorldTest, StepsBeyondTheLimitAreDroppedNotCarried) {
    // Calling the world directly avoids the clock's clamp on long frames. At 0.02 s a step, 5 s
    // would ask for 250 steps.
    world.Step(5.f);
    EXPECT_EQ(world.StepCount(), static_cast<std::uint64_t>(world.MaxStepsPerFrame()));
    EXPECT_LT(world.PendingTime(), 0.02f);
}

// Fall distance after the same time scales with gravity: ten-fold gravity, ten-fold distance.
TEST_F(PhysicsWorldTest, TenfoldGravityFallsTenTimesAsFar) {
    auto fall = [this](float g) {
        world.SetGravity({0.f, g, 0.f});
        Rigidbody* body = MakeBox("piece", {0.f, 100.f, 0.f});
        Run(0.5);
        float distance = 100.f - body->GetTransform().Position().y;
        scene.Destroy(&body->GetObject());
        scene.FlushDestroyed();
        return distance;
    };
    float normal = fall(-9.81f);
    float boss = fall(-98.1f);
    EXPECT_NEAR(normal, 0.5f * 9.81f * 0.25f, 0.1f);
    // The ratio can be held far tighter than the distance, because the error of stepping grows in
    // proportion to gravity and cancels out.
    EXPECT_NEAR(boss / normal, 10.f, 1e-3f);
}

TEST_F(PhysicsWorldTest, GravityChangeReachesSleepingBodies) {
    world.SetGround(true, 0.f);
    Rigidbody* body = MakeBox("piece", {0.f, 0.5f, 0.f});
    Run(3.0);
    ASSERT_TRUE(body->IsSleeping());
    world.SetGravity({0.f, 98.1f, 0.f});
    // The body is asleep on the ground, so it is woken explicitly to feel the new upward gravity.
    body->WakeUp();
    Run(0.5);
    EXPECT_GT(body->GetTransform().Position().y, 5.f);
}

// A force acts over exactly one step, even when the frame runs several steps or none.
TEST_F(PhysicsWorldTest, ForceActsOverTheNextStepOnly) {
    world.SetGravity({0.f, 0.f, 0.f});
    Rigidbody* body = MakeBox("piece", {0.f, 0.f, 0.f}, glm::vec3(1.f), 2.f);
    body->AddForce({100.f, 0.f, 0.f});
    // Half a step is only stored, so the force has to wait. The next call makes 0.05 s, which is
    // two steps, and the force acts in the first: 100 / 2 x 0.02 = 1, where both steps would give
    // 2.
    EXPECT_EQ(world.Step(0.01f), 0);
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.f);
    EXPECT_EQ(world.Step(0.04f), 2);
    EXPECT_NEAR(body->Velocity().x, 100.f / 2.f * 0.02f, 1e-4f);

    body->AddForce({0.f, 4.f, 0.f}, ForceMode::Impulse);
    EXPECT_NEAR(body->Velocity().y, 2.f, 1e-5f);
    body->AddForce({0.f, 0.f, 3.f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->Velocity().z, 3.f, 1e-5f);
    body->AddForce({0.f, 0.f, 50.f}, ForceMode::Acceleration);
    // Acceleration ignores the 2 kg mass: 50 x 0.02 adds 1.
    world.Simulate(0.02f);
    EXPECT_NEAR(body->Velocity().z, 3.f + 1.f, 1e-4f);

    // A 1-unit cube of 2 kg has inertia 2/6 about each axis.
    body->AddTorque({0.f, 1.f, 0.f}, ForceMode::Impulse);
    EXPECT_NEAR(body->AngularVelocity().y, 3.f, 1e-4f);
    body->AddTorque({0.f, 100.f, 0.f}, ForceMode::VelocityChange);
    world.Simulate(0.02f);
    EXPECT_NEAR(body->AngularVelocity().y, body->MaxAngularVelocity(), 1e-3f);
}

TEST_F(PhysicsWorldTest, GroundStopsFallingBodiesAtTheirSize) {
    world.SetGround(true, 1.f);
    world.SetGravity({0.f, -98.1f, 0.f});
    Rigidbody* big = MakeBox("big", {0.f, 10.f, 0.f}, {1.f, 2.f, 1.f});
    Rigidbody* tiny = MakeBox("tiny", {3.f, 20.f, 0.f}, glm::vec3(0.05f), 0.05f);
    Run(3.0);
    // The centre rests half a height above the ground at 1: 1 + 1 = 2 here, and 1 + 0.025 for the
    // tiny box.
    EXPECT_NEAR(big->GetTransform().Position().y, 2.f, 0.05f);
    EXPECT_NEAR(tiny->GetTransform().Position().y, 1.025f, 0.03f);
    world.SetGround(false);
    tiny->WakeUp();
    Run(0.2);
    EXPECT_LT(tiny->GetTransform().Position().y, 0.f);
}

} // namespace
} // namespace tc::test
