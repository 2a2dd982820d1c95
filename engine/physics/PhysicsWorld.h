#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace tc {

class Clock;
class Rigidbody;

// The one rigid-body world of a scene, on Bullet. Step() gathers the scaled frame time and runs
// whole fixed steps of the clock's fixedDeltaTime; before the steps every body takes its
// object's pose (kinematic bodies always, dynamic ones when something else moved the object),
// after them every moving dynamic body writes its pose back to its object.
class PhysicsWorld {
public:
    static constexpr glm::vec3 kDefaultGravity{0.f, -9.81f, 0.f};

    // With a clock the fixed step is the clock's fixedDeltaTime. Components find the world as
    // the scene's PhysicsWorld service, which the owner registers.
    explicit PhysicsWorld(const Clock* clock = nullptr);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const { return m_Gravity; }
    void SetGravity(const glm::vec3& gravity);

    // The clock's fixedDeltaTime when the world has a scene, else the world's own.
    float FixedDeltaTime() const;
    void SetFixedDeltaTime(float dt) { m_OwnFixedDeltaTime = dt; }

    // Adds the scaled frame time and runs the fixed steps it completes; returns how many ran.
    // Time beyond MaxStepsPerFrame() steps is dropped so a stall cannot snowball.
    int Step(float scaledFrameDelta);
    // Runs exactly one step of dt seconds (sync in, simulate, sync out).
    void Simulate(float dt);
    // Enough steps to cover the longest frame the clock accepts, at the current fixed step.
    int MaxStepsPerFrame() const;
    float PendingTime() const { return static_cast<float>(m_Accumulator); }
    std::uint64_t StepCount() const { return m_StepCount; }

    // A static ground whose top is at the height, 2000 × 2000 units around the origin; off by
    // default.
    void SetGround(bool enabled, float height = 0.f);
    bool HasGround() const { return m_GroundEnabled; }
    float GroundHeight() const { return m_GroundHeight; }

    // Bodies that take part in the simulation (enabled, on active objects).
    std::size_t BodyCount() const { return m_Bodies.size(); }
    btDiscreteDynamicsWorld& Native() { return *m_World; }

private:
    friend class Rigidbody;
    struct BulletParts;

    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void RunSteps(int count, float dt);

    static constexpr int kStepLimit = 200;
    static constexpr float kGroundHalfWidth = 1000.f;
    static constexpr float kGroundHalfDepth = 50.f;

    const Clock* m_Clock = nullptr;
    std::unique_ptr<BulletParts> m_Parts;
    btDiscreteDynamicsWorld* m_World = nullptr;
    std::vector<Rigidbody*> m_Bodies;
    glm::vec3 m_Gravity = kDefaultGravity;
    float m_OwnFixedDeltaTime = 0.02f;
    double m_Accumulator = 0.0;
    std::uint64_t m_StepCount = 0;
    float m_GroundHeight = 0.f;
    bool m_GroundEnabled = false;
};

} // namespace tc
