/*
 * Exercises single bodies through the physics world: explosion forces, joining and leaving the
 * simulation, kinematic and teleported objects, the collider and gravity switches, fast movers,
 * and set-up from prefab fields. Object transforms and bodies influence each other in both
 * directions: simulation moves the object of a dynamic body, and writing to a transform moves the
 * body. A body enters the world found in the scene's services when it is created, so that service
 * has to be set beforehand.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/Prefab.h"
#include "tests/support/CaseName.h"

#include <memory>

namespace tc::test {
namespace {

class RigidbodyTest : public PhysicsFixture {};

// A tree piece: released with gravity and collider on, pushed by the chop blast above the stump.
TEST_F(RigidbodyTest, ExplosionPushesAPieceAwayAndItSettlesOnTheGround) {
    world.SetGround(true, 0.f);
    SceneObject* tree = scene.CreateObject("tree");
    Rigidbody* piece = MakeBox("piece", {0.6f, 2.f, 0.f}, {0.4f, 0.4f, 0.4f});
    piece->GetTransform().SetParent(&tree->GetTransform());
    piece->SetUseGravity(false);
    piece->SetColliderEnabled(false);
    // With gravity and collider off the piece must hang still under its parent, as it does before
    // it is released.
    Run(0.5);
    ASSERT_NEAR(piece->GetTransform().Position().y, 2.f, 1e-5f);

    piece->SetColliderEnabled(true);
    piece->SetUseGravity(true);
    piece->GetTransform().SetParent(nullptr);
    glm::vec3 centre{0.f, 5.f, 0.f};
    piece->AddExplosionForce(240.f, centre, 5.f);
    Frame(0.02);
    // Closest point (0.4, 2.2, 0) at 2.83 of radius 5: 104 N along (0.14, -0.99) for one step.
    EXPECT_NEAR(piece->Velocity().x, 104.2f * 0.141f * 0.02f, 0.02f);
    Run(4.0);
    glm::vec3 rest = piece->GetTransform().Position();
    EXPECT_GT(rest.x, 0.7f);
    EXPECT_NEAR(rest.z, 0.f, 0.1f);
    EXPECT_NEAR(rest.y, 0.2f, 0.05f);
    EXPECT_TRUE(piece->IsSleeping());
}

struct BlastCase {
    const char* name;
    glm::vec3 bodyAt; // a 1-unit box; its near face is 0.5 closer to the centre
    float radius;
    float upwardsModifier;
    glm::vec3 expectedDeltaV; // after one 0.02 s step of a 100 N blast on 1 kg
};

class ExplosionTest : public PhysicsFixture, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, ForceFallsOffLinearlyToTheClosestPoint) {
    const BlastCase& c = GetParam();
    world.SetGravity({0.f, 0.f, 0.f});
    Rigidbody* body = MakeBox("piece", c.bodyAt);
    body->AddExplosionForce(100.f, glm::vec3(0.f), c.radius, c.upwardsModifier);
    Frame(0.02);
    glm::vec3 dv = body->Velocity();
    EXPECT_NEAR(dv.x, c.expectedDeltaV.x, 1e-3f) << c.name;
    EXPECT_NEAR(dv.y, c.expectedDeltaV.y, 1e-3f) << c.name;
    EXPECT_NEAR(dv.z, c.expectedDeltaV.z, 1e-3f) << c.name;
}

// Expected change is 100 N x falloff x 0.02 s / 1 kg. Half way out the near face is at 2 of radius
// 4, so the falloff is 0.5 and the change 1. In the upward case the falloff still uses the real
// centre, 1.5 of radius 3, while the direction comes from the lowered one. That points 45 degrees
// up and splits a change of 1 into 0.707 on each axis.
INSTANTIATE_TEST_SUITE_P(
    Blasts, ExplosionTest,
    ::testing::Values(BlastCase{"at the face: full force", {0.5f, 0.f, 0.f}, 4.f, 0.f, {2.f, 0.f, 0.f}},
                      BlastCase{"half way out", {2.5f, 0.f, 0.f}, 4.f, 0.f, {1.f, 0.f, 0.f}},
                      BlastCase{"beyond the radius", {5.f, 0.f, 0.f}, 4.f, 0.f, {0.f, 0.f, 0.f}},
                      BlastCase{
                          "radius 0: full force anywhere", {-20.5f, 0.f, 0.f}, 0.f, 0.f, {-2.f, 0.f, 0.f}},
                      // The apparent centre drops by 1.5, the closest point stays at (1.5, 0, 0).
                      BlastCase{"upward modifier lifts", {2.f, 0.f, 0.f}, 3.f, 1.5f, {0.707f, 0.707f, 0.f}}),
    tc::testing::NameOfCase());

TEST_F(RigidbodyTest, ExplosionAsImpulseChangesVelocityAtOnce) {
    world.SetGravity({0.f, 0.f, 0.f});
    Rigidbody* body = MakeBox("piece", {0.f, 0.f, 2.5f}, glm::vec3(1.f), 2.f);
    // The near face is at 2 of radius 4, so half of the impulse arrives and is divided by the 2 kg
    // mass, giving 5. An impulse acts at once, so no frame is run.
    body->AddExplosionForce(20.f, glm::vec3(0.f), 4.f, 0.f, ForceMode::Impulse);
    EXPECT_NEAR(body->Velocity().z, 20.f * 0.5f / 2.f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyLeavesTheWorldWithItsObject) {
    world.SetGround(true, 0.f);
    Rigidbody* below = MakeBox("below", {0.f, 0.5f, 0.f});
    Rigidbody* above = MakeBox("above", {0.f, 1.5f, 0.f});
    Run(1.0);
    ASSERT_EQ(world.BodyCount(), 2u);
    ASSERT_NEAR(above->GetTransform().Position().y, 1.5f, 0.05f);

    // The handle can still be asked about the body after its destruction, when the raw pointer
    // must no longer be used.
    Handle<Rigidbody> gone(below);
    scene.Destroy(&below->GetObject());
    Run(1.0);
    EXPECT_FALSE(gone.Alive());
    EXPECT_EQ(world.BodyCount(), 1u);
    // The upper box must have dropped by one box height. It would still hang at 1.5 if the removed
    // body stayed in the world, or if the box were left asleep without its support.
    EXPECT_NEAR(above->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, DeactivatedObjectLeavesAndComesBackWhereItsObjectIs) {
    Rigidbody* body = MakeBox("piece", {0.f, 10.f, 0.f});
    body->GetObject().SetActive(false);
    EXPECT_FALSE(body->InSimulation());
    Run(0.5);
    EXPECT_FLOAT_EQ(body->GetTransform().Position().y, 10.f);
    // The object is moved while its body is out of the simulation, and the body must come back at
    // this place rather than where it left.
    body->GetTransform().SetPosition({3.f, 20.f, 0.f});
    body->GetObject().SetActive(true);
    EXPECT_TRUE(body->InSimulation());
    Run(0.5);
    glm::vec3 p = body->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3.f);
    EXPECT_LT(p.y, 20.f - 1.f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsObjectAndCarriesWhatRestsOnIt) {
    world.SetGround(true, 0.f);
    Rigidbody* lift = MakeBox("lift", {0.f, 0.25f, 0.f}, {4.f, 0.5f, 4.f});
    // A kinematic body is placed by its object's transform, and neither gravity nor the crate's
    // weight moves it.
    lift->SetKinematic(true);
    Rigidbody* crate = MakeBox("crate", {0.f, 1.f, 0.f});
    Run(1.0);
    ASSERT_NEAR(crate->GetTransform().Position().y, 1.f, 0.05f);
    for (int i = 1; i <= 60; ++i) {
        // The lift rises 2 units in 60 frames, ending at 2.25 with its top at 2.5. The 1-unit
        // crate on it therefore settles with its centre at 3.
        lift->GetTransform().SetPosition({0.f, 0.25f + 2.f * static_cast<float>(i) / 60.f, 0.f});
        Frame();
    }
    EXPECT_FLOAT_EQ(lift->GetTransform().Position().y, 2.25f);
    // The crate flies on a little when the lift stops, then lands on it again.
    Run(1.0);
    EXPECT_NEAR(crate->GetTransform().Position().y, 3.f, 0.1f);
}

TEST_F(RigidbodyTest, MovingADynamicObjectTeleportsItsBody) {
    world.SetGround(true, 0.f);
    Rigidbody* body = MakeBox("piece", {0.f, 0.5f, 0.f});
    Run(3.0);
    ASSERT_TRUE(body->IsSleeping());
    // The body is asleep at this point, so writing the transform has to wake it as well as move
    // it, or it would stay hanging at y = 8.
    body->GetTransform().SetPosition({5.f, 8.f, 0.f});
    Run(2.0);
    glm::vec3 p = body->GetTransform().Position();
    EXPECT_NEAR(p.x, 5.f, 0.02f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, CollidersAndGravitySwitchOff) {
    world.SetGround(true, 0.f);
    Rigidbody* ghost = MakeBox("ghost", {0.f, 2.f, 0.f});
    ghost->SetColliderEnabled(false);
    Rigidbody* floating = MakeBox("floating", {3.f, 2.f, 0.f});
    floating->SetUseGravity(false);
    Run(1.0);
    // Without a collider the ground does not hold the box, so it falls straight through.
    EXPECT_LT(ghost->GetTransform().Position().y, -1.f);
    EXPECT_FLOAT_EQ(floating->GetTransform().Position().y, 2.f);
}

// A 5 cm chip thrown at 60 units/s must not pass through a 10 cm plank between two steps.
TEST_F(RigidbodyTest, SmallFastPieceDoesNotTunnelThroughAThinWall) {
    world.SetGravity({0.f, 0.f, 0.f});
    Rigidbody* wall = MakeBox("wall", {2.f, 0.f, 0.f}, {0.1f, 4.f, 4.f});
    wall->SetKinematic(true);
    Rigidbody* chip = MakeBox("chip", {0.f, 0.f, 0.f}, glm::vec3(0.05f), 0.01f);
    // At a 0.02 s step the chip covers 1.2 units at a time, twelve times the plank's thickness, so
    // checking only the end positions of steps could miss the contact. Unhindered it would be near
    // x = 30 after the run.
    chip->SetVelocity({60.f, 0.f, 0.f});
    Run(0.5);
    EXPECT_LT(chip->GetTransform().Position().x, 2.f);
}

TEST_F(RigidbodyTest, PrefabFieldsAndObjectScaleShapeTheBody) {
    auto prefab = Prefab::Parse("Test/Log", R"({
        "name": "Log", "position": [0, 5, 0], "scale": 2,
        "components": [ { "type": "Rigidbody", "mass": 3, "size": [1, 0.5, 1], "center": [0, 0.25, 0],
                          "useGravity": true, "isKinematic": false, "colliderEnabled": true } ] })");
    ASSERT_TRUE(prefab);
    world.SetGround(true, 0.f);
    SceneObject* log = scene.Instantiate(*prefab);
    auto* body = log->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 3.f);
    // The collider size is reported as written in the prefab, without the object's scale of 2.
    EXPECT_EQ(body->ColliderSize(), glm::vec3(1.f, 0.5f, 1.f));
    Run(2.0);
    // The box spans local y 0 … 0.5, doubled by the scale: the object's origin rests on the ground.
    EXPECT_NEAR(log->GetTransform().Position().y, 0.f, 0.05f);
    body->AddForce({6.f, 0.f, 0.f}, ForceMode::Impulse);
    // The scale does not change the mass either: 6 / 3 kg = 2.
    EXPECT_NEAR(body->Velocity().x, 2.f, 1e-4f);
}

TEST_F(RigidbodyTest, MalformedPrefabFieldsAreLoggedAndKeepDefaults) {
    LogCapture log;
    // Three fields have the wrong form: a text for the mass, two numbers instead of three for the
    // size, and a number where useGravity needs a boolean. Each logs one message.
    auto prefab = Prefab::Parse("Test/Bad", R"({"name": "Bad", "components": [
        { "type": "Rigidbody", "mass": "heavy", "size": [1, 2], "useGravity": 0 } ] })");
    ASSERT_TRUE(prefab);
    auto* body = scene.Instantiate(*prefab)->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 1.f);
    EXPECT_EQ(body->ColliderSize(), glm::vec3(1.f));
    EXPECT_TRUE(body->UseGravity());
    EXPECT_EQ(log.Count("Rigidbody on Bad"), 3);
}

TEST_F(RigidbodyTest, BodiesSurviveTheWorldGoingFirst) {
    LogCapture log;
    auto own = std::make_unique<PhysicsWorld>(&clock);
    // Replaces the fixture's world before the body is made, so the body joins the one this test
    // can destroy early.
    scene.SetService<PhysicsWorld>(own.get());
    Rigidbody* body = MakeBox("piece", {0.f, 1.f, 0.f});
    ASSERT_TRUE(body->InSimulation());
    // The world goes while the body still exists. The body has to notice this, ignore later
    // forces, and be destroyed without reaching for the old world.
    own.reset();
    scene.SetService<PhysicsWorld>(nullptr);
    EXPECT_FALSE(body->InSimulation());
    body->AddForce({1.f, 0.f, 0.f});
    scene.Destroy(&body->GetObject());
    scene.FlushDestroyed();
    // Without a world a new body says so and stays put.
    Rigidbody* orphan = MakeBox("orphan", {0.f, 1.f, 0.f});
    EXPECT_FALSE(orphan->InSimulation());
    EXPECT_TRUE(log.Contains("no physics world"));
}

} // namespace
} // namespace tc::test
