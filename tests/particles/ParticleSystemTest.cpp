/*
 * Drives particle systems frame by frame in a small scene and checks emission counts, play and
 * stop states, simulation spaces, changes over lifetime, emitter shapes, seeding and the reading
 * of fields. Most effects are built from a JSON snippet that goes through Prefab::Parse and
 * Scene::Instantiate, while a few are added and configured in code. Time moves only through
 * Advance, so a call to Emit or Stop can be checked before any frame has run. Particles draw from
 * the scene's random source unless the settings carry a seed of their own.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tc::test {
namespace {

// Deliberately not a testing::Test itself: the plain and the parameterised test classes each add
// their own GoogleTest base, and a second Test base would be ambiguous. The order of the members
// matters, because the routines are built from the clock, and the scene from the clock, the random
// source and the routines.
class ParticleFixture {
protected:
    ParticleFixture() : routines(clock), scene(clock, random, routines) {
        RegisterParticleComponents(scene.Registry());
    }

    // An effect object whose ParticleSystem entry has the given fields.
    ParticleSystem* Make(const std::string& fields, const std::string& children = "[]") {
        // The text before the fields already ends in a comma, so the caller passes at least one
        // field and no trailing comma.
        std::string text = R"({"name": "fx", "components": [ { "type": "ParticleSystem", )" + fields +
                           R"( } ], "children": )" + children + "}";
        prefab = Prefab::Parse("Effect/test", text);
        EXPECT_TRUE(prefab) << text;
        return scene.Instantiate(*prefab)->GetComponent<ParticleSystem>();
    }
    void Advance(double seconds, double dt = 1.0 / 60.0) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number
        // does not lose a frame: 0.1 s at 60 fps runs 6 frames.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
            clock.BeginFrame(dt);
            scene.RunUpdate();
            scene.FlushDestroyed();
        }
    }

    Clock clock;
    Random random{11};
    RoutineRunner routines;
    Scene scene;
    std::shared_ptr<const Prefab> prefab;
};

class ParticleSystemTest : public ParticleFixture, public ::testing::Test {};

struct CountCase {
    const char* name;
    const char* fields;
    double seconds;
    int expected;
};

class EmissionCountTest : public ParticleFixture, public ::testing::TestWithParam<CountCase> {};

TEST_P(EmissionCountTest, EmitsWhatTheTimelineAsks) {
    const CountCase& c = GetParam();
    // A lifetime of 100 s outlasts every case, so no particle dies and the count equals the total
    // emitted. The prefix ends in a comma because the case's fields follow it directly.
    ParticleSystem* fx = Make(std::string(R"("startLifetime": 100, "startSpeed": 0, )") + c.fields);
    Advance(c.seconds);
    EXPECT_EQ(fx->ParticleCount(), c.expected) << c.name;
}

// The expected counts follow from the timeline. A 1 s loop run for 2.5 s fires its burst at 0, 1
// and 2 s, which makes 3 x 2 = 6. Three cycles 0.1 s apart also make 3 x 2 = 6. With a delay of 1
// s, a burst at 0.5 s fires at 1.5 s, between the two cases that look at 1.4 and 1.6 s.
INSTANTIATE_TEST_SUITE_P(
    Timeline, EmissionCountTest,
    ::testing::Values(
        CountCase{"rate over a one-shot's duration", R"("looping": false, "duration": 1, "emissionRate": 10)",
                  2.0, 10},
        CountCase{"burst at the start", R"("emissionRate": 0, "bursts": [{"time": 0, "count": 3}])", 0.1, 3},
        CountCase{"burst waits for the delay", R"("emissionRate": 0, "startDelay": 1,
                  "bursts": [{"time": 0.5, "count": 3}])",
                  1.4, 0},
        CountCase{"burst after the delay", R"("emissionRate": 0, "startDelay": 1,
                  "bursts": [{"time": 0.5, "count": 3}])",
                  1.6, 3},
        CountCase{"looping repeats bursts every cycle", R"("duration": 1, "emissionRate": 0,
                  "bursts": [{"time": 0, "count": 2}])",
                  2.5, 6},
        CountCase{"burst cycles", R"("emissionRate": 0, "bursts": [{"time": 0, "count": 2, "cycles": 3,
                  "interval": 0.1}])",
                  1.0, 6},
        CountCase{"one-shot ignores bursts past its end",
                  R"("looping": false, "duration": 1, "emissionRate": 0,
                  "bursts": [{"time": 1.5, "count": 4}])",
                  3.0, 0},
        CountCase{"capped by maxParticles", R"("emissionRate": 100, "maxParticles": 4)", 1.0, 4},
        CountCase{"not played on awake", R"("playOnAwake": false, "emissionRate": 100)", 1.0, 0}),
    tc::testing::NameOfCase());

TEST_F(ParticleSystemTest, EmitWorksStoppedAndRespectsTheCap) {
    ParticleSystem* fx = Make(R"("playOnAwake": false, "maxParticles": 5, "startLifetime": 1)");
    // Emit works without Play and does not start the timeline. The system counts as alive because
    // it holds particles, even though it is not playing.
    fx->Emit(3);
    EXPECT_EQ(fx->ParticleCount(), 3);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());
    // Of the 10 requested only 2 fit, since 3 of the 5 places are taken.
    fx->Emit(10);
    EXPECT_EQ(fx->ParticleCount(), 5);
    // Particles of a system that is not playing still age, and die after their 1 s lifetime.
    Advance(1.1);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, OneShotEndsWhenItsLastParticleDiesLoopingKeepsGoing) {
    ParticleSystem* once = Make(R"("looping": false, "duration": 0.2, "emissionRate": 0, "startLifetime": 0.5,
                                   "bursts": [{"time": 0, "count": 4}])");
    ParticleSystem* loop = Make(R"("looping": true, "duration": 0.2, "emissionRate": 0, "startLifetime": 0.5,
                                   "bursts": [{"time": 0, "count": 4}])");
    // At 0.4 s the 0.2 s timeline is over but the 0.5 s particles still live, so the one-shot is
    // playing without emitting.
    Advance(0.4);
    EXPECT_EQ(once->ParticleCount(), 4);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_FALSE(once->IsEmitting());
    // Now at 0.6 s, past the particles' lifetime, which is what ends the one-shot.
    Advance(0.2);
    EXPECT_EQ(once->ParticleCount(), 0);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_FALSE(once->IsAlive());
    Advance(2.0);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->IsEmitting());
    // Bursts every 0.2 s living 0.5 s: two or three bursts alive at any time.
    EXPECT_GE(loop->ParticleCount(), 8);
    EXPECT_LE(loop->ParticleCount(), 12);

    // Playing a finished one-shot starts it over.
    once->Play();
    Advance(0.1);
    EXPECT_EQ(once->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutOrClearsThemWithChildren) {
    ParticleSystem* fx = Make(R"("emissionRate": 50, "startLifetime": 0.5)",
                              R"([{"name": "sparks", "components": [{"type": "ParticleSystem",
                                   "emissionRate": 50, "startLifetime": 0.5}]}])");
    auto* child = fx->GetObject().GetTransform().GetChild(0)->Object().GetComponent<ParticleSystem>();
    Advance(1.0);
    ASSERT_GT(fx->ParticleCount(), 0);
    ASSERT_GT(child->ParticleCount(), 0);
    // With no arguments, Stop reaches the child systems too and only ends emission; the particles
    // already out live on.
    fx->Stop();
    EXPECT_FALSE(child->IsPlaying());
    int left = fx->ParticleCount();
    Advance(0.25);
    // At 50 per second and 0.5 s of life about 25 particles are alive. After another 0.25 s
    // roughly the older half has died.
    EXPECT_GT(fx->ParticleCount(), 0);
    EXPECT_LT(fx->ParticleCount(), left);
    EXPECT_TRUE(fx->IsAlive());
    // 0.25 + 0.3 s exceeds the 0.5 s lifetime, so even the particles emitted just before the stop
    // are gone.
    Advance(0.3);
    EXPECT_FALSE(fx->IsAlive());

    // Play starts the children as well: the child's old particles have run out by now, so a count
    // above zero must come from new emission.
    fx->Play();
    Advance(0.5);
    ASSERT_GT(child->ParticleCount(), 0);
    fx->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->ParticleCount() + child->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldParticlesStay) {
    const char* still =
        R"("emissionRate": 0, "startSpeed": 0, "startLifetime": 10, "shape": {"type": "point"}, )";
    ParticleSystem* local = Make(std::string(still) + R"("simulationSpace": "local")");
    ParticleSystem* world = Make(std::string(still) + R"("simulationSpace": "world")");
    // Each particle is emitted at x = 1 and the emitter then moves to x = 11. Only the local one
    // should follow it. Speed is zero and the shape is a point, so nothing else shifts the
    // positions and they can be compared exactly.
    for (ParticleSystem* fx : {local, world}) {
        fx->GetTransform().SetPosition({1.f, 2.f, 3.f});
        fx->Emit(1);
        fx->GetTransform().SetPosition({11.f, 2.f, 3.f});
    }
    Advance(0.5);
    EXPECT_EQ(local->WorldPosition(local->Particles()[0]), glm::vec3(11.f, 2.f, 3.f));
    EXPECT_EQ(world->WorldPosition(world->Particles()[0]), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(glm::vec3(local->SimulationToWorld() * glm::vec4(local->Particles()[0].position, 1.f)),
              glm::vec3(11.f, 2.f, 3.f));
}

TEST_F(ParticleSystemTest, SizeColourAndGravityFollowLifetime) {
    PhysicsWorld physics;
    physics.SetGravity({0.f, -98.1f, 0.f});
    // The particles take their gravity from the scene's PhysicsWorld service. The world is never
    // stepped here.
    scene.SetService<PhysicsWorld>(&physics);
    ParticleSystem* fx = Make(R"("playOnAwake": false, "startLifetime": 1, "startSpeed": 0, "startSize": 2,
        "startColor": [1, 0.5, 0, 1], "gravityModifier": 0.5, "simulationSpace": "world",
        "sizeOverLifetime": [[0, 1], [1, 0]],
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}])");
    fx->Emit(1);
    // Ten steps of 0.05 s bring the particle to half its 1 s life. The size curve is then at 0.5,
    // so 2 x 0.5 = 1, and alpha has faded from 1 to 0.5. Green keeps its start value of 0.5
    // because the gradient multiplies it by 1.
    Advance(0.5, 0.05);
    const Particle& p = fx->Particles()[0];
    EXPECT_NEAR(p.size, 1.f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    // Gravity times the 0.5 modifier times 0.5 s gives about -24.5.
    EXPECT_NEAR(p.velocity.y, -98.1f * 0.5f * 0.5f, 1e-3f);
    // The world is a local that dies before the fixture's scene, so the scene must not keep a
    // pointer to it.
    scene.SetService<PhysicsWorld>(nullptr);
}

struct ShapeCase {
    const char* name;
    const char* shape;
    float maxDistance;     // from the emitter
    float maxAngleDegrees; // between the velocity and +z; 180 for any direction
};

class ShapeTest : public ParticleFixture, public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, ParticlesStartInsideTheShapeHeadingItsWay) {
    const ShapeCase& c = GetParam();
    ParticleSystem* fx = Make(std::string(R"("playOnAwake": false, "startSpeed": 1, "startLifetime": 10,
                                             "maxParticles": 500, "shape": )") +
                              c.shape);
    fx->Emit(300);
    ASSERT_EQ(fx->ParticleCount(), 300);
    float widest = 0.f;
    for (const Particle& p : fx->Particles()) {
        EXPECT_LE(glm::length(p.position), c.maxDistance + 1e-4f) << c.name;
        // Rounding can push the normalised z slightly past 1, where acos returns NaN, hence the
        // clamp. The start speed of 1 keeps the velocity from being zero, which could not be
        // normalised.
        float angle = glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).z, -1.f, 1.f)));
        EXPECT_LE(angle, c.maxAngleDegrees + 1e-3f) << c.name;
        widest = std::max(widest, angle);
    }
    // The directions really spread (not all along the axis).
    if (c.maxAngleDegrees > 0.f) {
        // With 300 particles at least one should come near the limit: beyond 21 degrees for the 30
        // degree cone, beyond 126 when any direction is allowed.
        EXPECT_GT(widest, c.maxAngleDegrees * 0.7f) << c.name;
    }
}

// The box has half sides of 1, so a corner lies sqrt(3) from the centre, and its particles all
// head along +z, hence the angle of 0. The point and the zero-radius cone must start exactly at
// the emitter.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"point", R"({"type": "point"})", 0.f, 180.f},
                      ShapeCase{"sphere", R"({"type": "sphere", "radius": 2})", 2.f, 180.f},
                      ShapeCase{"cone", R"({"type": "cone", "radius": 0.5, "angle": 30})", 0.5f, 30.f},
                      ShapeCase{"narrow cone from a point", R"({"type": "cone", "radius": 0, "angle": 10})",
                                0.f, 10.f},
                      ShapeCase{"box", R"({"type": "box", "box": [2, 2, 2]})", std::sqrt(3.f), 0.f}),
    tc::testing::NameOfCase());

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Every call builds its own clock, random source and scene, so the seed is the only thing that
    // differs between runs. Adding velocity to position lets one vector per particle reflect both.
    auto positions = [](std::uint64_t seed) {
        Clock clock;
        Random random(seed);
        RoutineRunner routines(clock);
        Scene scene(clock, random, routines);
        SceneObject* object = scene.CreateObject("fx");
        auto* fx = object->AddComponent<ParticleSystem>();
        ParticleSettings settings;
        settings.shape.type = ParticleShapeType::Sphere;
        settings.startSpeed = {1.f, 4.f};
        fx->SetSettings(settings);
        fx->Emit(20);
        std::vector<glm::vec3> out;
        for (const Particle& p : fx->Particles())
            out.push_back(p.position + p.velocity);
        return out;
    };
    EXPECT_EQ(positions(5), positions(5));
    EXPECT_NE(positions(5), positions(6));
}

// A system with its own seed leaves the scene's source where it was, and its particles do not
// depend on what the scene drew before.
TEST_F(ParticleSystemTest, AnOwnSeedLeavesTheScenesRandomSequenceAlone) {
    auto run = [this](int drawsBefore) {
        for (int i = 0; i < drawsBefore; ++i)
            random.Value();
        ParticleSystem* fx =
            Make(R"("seed": 7, "shape": {"type": "sphere", "radius": 1}, "startSpeed": [1, 4],
                                     "playOnAwake": false)");
        // The copy holds the source's state just before the emission. If Emit drew from the
        // scene's source, the next values of the two would differ.
        Random copy = random;
        fx->Emit(20);
        EXPECT_EQ(random.Value(), copy.Value()) << "the scene's source was drawn from";
        std::vector<glm::vec3> out;
        for (const Particle& p : fx->Particles())
            out.push_back(p.position + p.velocity);
        return out;
    };
    // The second run starts from another state of the scene's source, yet seed 7 must give the
    // same particles.
    EXPECT_EQ(run(0), run(3));
    // Without a seed the same emission draws from the scene's source.
    ParticleSystem* shared = Make(R"("shape": {"type": "sphere", "radius": 1}, "playOnAwake": false)");
    Random copy = random;
    shared->Emit(1);
    EXPECT_NE(random.Value(), copy.Value());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysAgain) {
    ParticleSystem* fx = Make(R"("emissionRate": 20, "startLifetime": 5)");
    Advance(0.5);
    ASSERT_GT(fx->ParticleCount(), 0);
    // Deactivation takes effect at once: no frame runs before the checks.
    fx->GetObject().SetActive(false);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());
    // The fields leave playOnAwake at its default, so activation starts the system again without a
    // call to Play.
    fx->GetObject().SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    Advance(0.5);
    EXPECT_GT(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, CodeSettingsDecidePlayOnAwake) {
    SceneObject* object = scene.CreateObject("fx");
    auto* fx = object->AddComponent<ParticleSystem>();
    ParticleSettings settings;
    settings.playOnAwake = false;
    // The settings arrive after the component was added but before the first update, and
    // playOnAwake must still be honoured then.
    fx->SetSettings(settings);
    Advance(0.5);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, MalformedFieldsAreLoggedAndKeepDefaults) {
    LogCapture log;
    // Five fields are unusable: duration, startSize, the shape type, simulationSpace and bursts.
    // Each logs one message and keeps its default. The reversed startLifetime is not an error: [2,
    // 1] is put in order as 1 to 2 without a message.
    ParticleSystem* fx = Make(R"("duration": "long", "startSize": [1, "x"], "shape": {"type": "torus"},
                                 "simulationSpace": "galaxy", "bursts": 3, "startLifetime": [2, 1])");
    const ParticleSettings& s = fx->Settings();
    EXPECT_FLOAT_EQ(s.duration, 5.f);
    EXPECT_FLOAT_EQ(s.startSize.max, 1.f);
    EXPECT_EQ(s.shape.type, ParticleShapeType::Cone);
    EXPECT_EQ(s.simulationSpace, SimulationSpace::Local);
    EXPECT_TRUE(s.bursts.empty());
    EXPECT_FLOAT_EQ(s.startLifetime.min, 1.f);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 2.f);
    EXPECT_EQ(log.Count("Particle effect fx"), 5);
}

} // namespace
} // namespace tc::test
