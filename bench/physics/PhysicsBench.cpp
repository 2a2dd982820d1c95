// Cost of one fixed physics step: boss-stage debris (300 small boxes, ten-fold gravity, on the
// ground) and a pile of 100 boxes, each through our Rigidbody components and, beside it, on a
// bare Bullet world with the same bodies and settings.

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times single 0.02 s physics steps for five scenarios, each run by both Ours and Bare. Specs
// turns a scenario into a list of boxes, while Period and GravityOf give its rhythm and gravity.
// Both runners build their bodies from that list, launch them once and then step. At every period
// the clock is paused and the set is thrown again or only woken, which keeps the steps in the
// phase the scenario is about. A setting changed in one runner has to change in the other, or the
// figures no longer compare.
constexpr float kStep = 0.02f;
constexpr glm::vec3 kBossGravity{0.f, -98.1f, 0.f};

// Falling, SmallFalling and LifeCycle are thrown again each period; Resting and Pile are only
// woken. Falling and LifeCycle use the same boxes and differ only in the period.
enum class Scenario { Falling, SmallFalling, Resting, LifeCycle, Pile };

// size holds full edge lengths, which Bare halves for Bullet. The impulse is applied again at each
// launch.
struct BodySpec {
    glm::vec3 position;
    glm::vec3 size;
    glm::vec3 impulse;
};

// Debris as the boss leaves it: pieces around the stump, thrown out and up. Sized like the tree
// pieces (0.2 … 0.6 units), or small (0.08 … 0.2: every piece sweeps its moves).
std::vector<BodySpec> Debris(int count, bool resting, bool small) {
    // The fixed seed matters because each runner calls Specs for itself: both must get the same
    // boxes.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    float low = small ? 0.08f : 0.2f;
    float span = small ? 0.12f : 0.4f;
    std::vector<BodySpec> out;
    for (int i = 0; i < count; ++i) {
        // Heights use only 0.6 of the span. A small piece is therefore at most 0.08 + 0.072 =
        // 0.152 high, below the 0.2 limit for sweeping, whatever its other sides are.
        glm::vec3 size(low + span * unit(rng), low + span * 0.6f * unit(rng), low + span * unit(rng));
        if (resting) {
            // Side by side on the ground, not stacked.
            float x = static_cast<float>(i % 20) * 0.8f - 8.f;
            float z = static_cast<float>(i / 20) * 0.8f - 6.f;
            // Centres are 0.8 apart and no side exceeds 0.6, so neighbours never touch. Half the
            // height as y puts the underside exactly on the ground.
            out.push_back({{x, size.y * 0.5f, z}, size, glm::vec3(0.f)});
        } else {
            float angle = unit(rng) * 6.2831853f;
            glm::vec3 d(std::cos(angle), 0.f, std::sin(angle));
            glm::vec3 p = d * (0.5f + unit(rng)) + glm::vec3(0.f, 1.f + 6.f * unit(rng), 0.f);
            // For a body of mass 1, as in Bare, this is 20 units/s outwards and upwards. Against a
            // gravity of 98.1 it climbs for about 0.2 s and gains about 2 units.
            out.push_back({p, size, d * 20.f + glm::vec3(0.f, 20.f, 0.f)});
        }
    }
    return out;
}

// 100 boxes of half a unit, 5 × 5 wide and 4 high.
std::vector<BodySpec> Pile() {
    // Centres are one edge length apart, so faces meet without overlapping. The layers sit at y =
    // 0.25, 0.75, 1.25 and 1.75.
    std::vector<BodySpec> out;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                out.push_back({{x * 0.5f, 0.25f + y * 0.5f, z * 0.5f}, glm::vec3(0.5f), glm::vec3(0.f)});
    return out;
}

std::vector<BodySpec> Specs(Scenario s) {
    if (s == Scenario::Pile)
        return Pile();
    return Debris(300, s == Scenario::Resting, s == Scenario::SmallFalling);
}

// Steps between relaunches (or wake-ups) of the whole set.
int Period(Scenario s) {
    switch (s) {
    case Scenario::Falling:
    case Scenario::SmallFalling:
        return 25; // half a second: in the air and landing
    case Scenario::LifeCycle:
        return 250; // five seconds: thrown, landed, resting, asleep
    // Resting and Pile: 50 steps are one second, shorter than the two seconds of stillness Bullet
    // waits by default before a body may sleep.
    default:
        return 50; // awake and at rest
    }
}

glm::vec3 GravityOf(Scenario s) {
    return s == Scenario::Pile ? glm::vec3(0.f, -9.81f, 0.f) : kBossGravity;
}

void Ours(benchmark::State& state, Scenario scenario) {
    tc::Clock clock;
    tc::Random random(1);
    tc::RoutineRunner routines(clock);
    tc::Scene scene(clock, random, routines);
    tc::PhysicsWorld world(&clock);
    scene.SetService<tc::PhysicsWorld>(&world);
    world.SetGravity(GravityOf(scenario));
    world.SetGround(true, 0.f);
    std::vector<BodySpec> specs = Specs(scenario);
    std::vector<tc::Rigidbody*> bodies;
    for (const BodySpec& spec : specs) {
        tc::SceneObject* object = scene.CreateObject("piece");
        object->GetTransform().SetPosition(spec.position);
        auto* body = object->AddComponent<tc::Rigidbody>();
        body->SetCollider(spec.size, glm::vec3(0.f));
        bodies.push_back(body);
    }
    // Old velocities are cleared before the impulse, or they would add to the new throw. For
    // Resting and Pile the impulse is zero, so the one launch only places the boxes.
    auto launch = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->GetTransform().SetPositionAndRotation(specs[i].position,
                                                             glm::quat(1.f, 0.f, 0.f, 0.f));
            bodies[i]->SetVelocity(glm::vec3(0.f));
            bodies[i]->SetAngularVelocity(glm::vec3(0.f));
            bodies[i]->AddForce(specs[i].impulse, tc::ForceMode::Impulse);
            bodies[i]->WakeUp();
        }
    };
    int period = Period(scenario);
    bool relaunch = scenario != Scenario::Resting && scenario != Scenario::Pile;
    launch();
    int n = 0;
    for (auto _ : state) {
        // n is raised before the test because the set has just been launched. With a period of 25
        // the first relaunch comes before step 25, the next before step 50.
        if (++n % period == 0) {
            state.PauseTiming();
            if (relaunch)
                launch();
            else
                for (auto* b : bodies)
                    b->WakeUp();
            state.ResumeTiming();
        }
        world.Simulate(kStep);
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
}

void Bare(benchmark::State& state, Scenario scenario) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    glm::vec3 g = GravityOf(scenario);
    world.setGravity(btVector3(g.x, g.y, g.z));
    // The same ground as PhysicsWorld: a thick slab with its top at 0.
    btBoxShape groundShape(btVector3(1000, 50, 1000));
    // Mass 0 makes the body static in Bullet.
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.f, nullptr, &groundShape);
    groundInfo.m_friction = 0.6f;
    // The half height is 50, so a centre at -50 brings the top to 0.
    groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -50, 0));
    btRigidBody ground(groundInfo);
    world.addRigidBody(&ground);
    std::vector<BodySpec> specs = Specs(scenario);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const BodySpec& spec : specs) {
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(spec.size.x, spec.size.y, spec.size.z) * 0.5f));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
        info.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The same continuous collision as Rigidbody: only pieces thinner than 0.2 sweep.
        float smallest = std::min({spec.size.x, spec.size.y, spec.size.z}) * 0.5f;
        // A threshold of 0 turns sweeping off in Bullet. Both sides of the comparison are halved:
        // a piece 0.1 thin gives 0.05 and sweeps once it moves further than that in a step, with a
        // sphere of radius 0.045.
        bodies.back()->setCcdMotionThreshold(smallest < tc::Rigidbody::kSweptBelow * 0.5f ? smallest : 0.f);
        bodies.back()->setCcdSweptSphereRadius(smallest * 0.9f);
        world.addRigidBody(bodies.back().get());
    }
    auto launch = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btTransform pose(btQuaternion::getIdentity(),
                             btVector3(specs[i].position.x, specs[i].position.y, specs[i].position.z));
            bodies[i]->setWorldTransform(pose);
            // Bullet keeps this pose apart from the world transform; left alone, it would still
            // hold the place from before the relaunch.
            bodies[i]->setInterpolationWorldTransform(pose);
            bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            bodies[i]->applyCentralImpulse(
                btVector3(specs[i].impulse.x, specs[i].impulse.y, specs[i].impulse.z));
            // applyCentralImpulse doesn't wake a sleeping body, so without this a piece that fell
            // asleep in LifeCycle would stay where it was put.
            bodies[i]->activate(true);
        }
    };
    int period = Period(scenario);
    bool relaunch = scenario != Scenario::Resting && scenario != Scenario::Pile;
    launch();
    int n = 0;
    for (auto _ : state) {
        if (++n % period == 0) {
            state.PauseTiming();
            if (relaunch)
                launch();
            else
                for (auto& b : bodies)
                    b->activate(true);
            state.ResumeTiming();
        }
        // With 0 as the maximum of substeps Bullet advances by exactly the time given, in one
        // step. Its time accumulator is bypassed, so rounding can't turn an iteration into no step
        // or two.
        world.stepSimulation(kStep, 0, kStep);
    }
    // The bodies, their shapes and the ground are declared after the world and are destroyed
    // before it. They have to leave it first, or its destructor would reach into freed bodies.
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    state.counters["bodies"] = static_cast<double>(bodies.size());
}

// Both runners are registered under the same scenario name, one after the other, so the figures to
// compare stand together.
BENCHMARK_CAPTURE(Ours, Debris300Falling, Scenario::Falling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, Debris300Falling, Scenario::Falling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, SmallDebris300Falling, Scenario::SmallFalling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, SmallDebris300Falling, Scenario::SmallFalling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, Debris300Resting, Scenario::Resting)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, Debris300Resting, Scenario::Resting)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, Debris300LifeCycle, Scenario::LifeCycle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, Debris300LifeCycle, Scenario::LifeCycle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, Pile100, Scenario::Pile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bare, Pile100, Scenario::Pile)->Unit(benchmark::kMillisecond);

} // namespace
