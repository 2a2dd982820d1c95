#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Clock.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace tc {

using physics::ToBt;

struct PhysicsWorld::BulletParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btBoxShape> groundShape;
    std::unique_ptr<btRigidBody> ground;
};

PhysicsWorld::PhysicsWorld(const Clock* clock) : m_Clock(clock), m_Parts(std::make_unique<BulletParts>()) {
    m_World = &m_Parts->world;
    m_World->setGravity(ToBt(m_Gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies may outlive the world (scene teardown order); they only need to know it is gone.
    for (Rigidbody* body : m_Bodies)
        body->Detach();
    m_Bodies.clear();
    SetGround(false);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_Gravity = gravity;
    m_World->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must not wake with the old gravity.
    for (Rigidbody* body : m_Bodies)
        body->ApplyGravity();
}

float PhysicsWorld::FixedDeltaTime() const {
    return m_Clock ? m_Clock->FixedDeltaTime() : m_OwnFixedDeltaTime;
}

int PhysicsWorld::MaxStepsPerFrame() const {
    float dt = FixedDeltaTime();
    if (dt <= 0.f)
        return 0;
    return std::min(kStepLimit, static_cast<int>(std::ceil(Clock::kMaxFrameDelta / dt)) + 1);
}

int PhysicsWorld::Step(float scaledFrameDelta) {
    double dt = FixedDeltaTime();
    if (dt <= 0.0 || !(scaledFrameDelta > 0.f))
        return 0;
    m_Accumulator += scaledFrameDelta;
    // A hair of slack so frames that add up to a step in decimal do not miss it in binary.
    int steps = static_cast<int>(std::floor(m_Accumulator / dt + 1e-6));
    m_Accumulator = std::max(0.0, m_Accumulator - steps * dt);
    int limit = MaxStepsPerFrame();
    if (steps > limit)
        steps = limit;
    RunSteps(steps, static_cast<float>(dt));
    return steps;
}

void PhysicsWorld::Simulate(float dt) {
    if (dt > 0.f)
        RunSteps(1, dt);
}

void PhysicsWorld::RunSteps(int count, float dt) {
    if (count <= 0)
        return;
    for (Rigidbody* body : m_Bodies)
        body->SyncFromObject();
    for (int i = 0; i < count; ++i) {
        // One internal step per call: Bullet's own sub-stepping would drop steps beyond its
        // maxSubSteps, and it clears forces after every call anyway.
        m_World->stepSimulation(dt, 0, dt);
        for (Rigidbody* body : m_Bodies)
            body->ClampAngularVelocity();
        ++m_StepCount;
    }
    for (Rigidbody* body : m_Bodies)
        body->SyncToObject();
}

void PhysicsWorld::SetGround(bool enabled, float height) {
    if (m_Parts->ground) {
        m_World->removeRigidBody(m_Parts->ground.get());
        m_Parts->ground.reset();
        m_Parts->groundShape.reset();
    }
    m_GroundEnabled = enabled;
    m_GroundHeight = height;
    if (!enabled)
        return;
    // A thick slab rather than a plane: box against box touches with the whole face at once
    // (a plane contact starts at one corner and sets flat-landing boxes spinning), and pieces
    // pressed deep by a pile under ten-fold gravity still come out at the top.
    m_Parts->groundShape =
        std::make_unique<btBoxShape>(btVector3(kGroundHalfWidth, kGroundHalfDepth, kGroundHalfWidth));
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, m_Parts->groundShape.get());
    info.m_friction = 0.6f;
    info.m_startWorldTransform.setOrigin(btVector3(0, height - kGroundHalfDepth, 0));
    m_Parts->ground = std::make_unique<btRigidBody>(info);
    m_World->addRigidBody(m_Parts->ground.get(), btBroadphaseProxy::StaticFilter,
                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    m_Bodies.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    auto it = std::find(m_Bodies.begin(), m_Bodies.end(), body);
    if (it == m_Bodies.end())
        return;
    *it = m_Bodies.back();
    m_Bodies.pop_back();
}

} // namespace tc
