#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace tc::test {

// A scene with a physics world driven the way the app drives it: one Step per frame with the
// scaled frame time, then the scene's update and deferred destruction.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : routines(clock), scene(clock, random, routines), world(&clock) {
        scene.SetService<PhysicsWorld>(&world);
        RegisterPhysicsComponents(scene.Registry());
    }

    Rigidbody* MakeBox(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f),
                       float mass = 1.f) {
        SceneObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetCollider(size, glm::vec3(0.f));
        body->SetMass(mass);
        return body;
    }

    void Frame(double dt = 1.0 / 60.0) {
        clock.BeginFrame(dt);
        world.Step(clock.DeltaTime());
        scene.RunUpdate();
        scene.FlushDestroyed();
    }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i)
            Frame(dt);
    }

    Clock clock;
    Random random{7};
    RoutineRunner routines;
    Scene scene;
    PhysicsWorld world;
};

} // namespace tc::test
