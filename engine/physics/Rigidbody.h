#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace tc {

class PhysicsWorld;

// How a force call changes the body: Force and Acceleration act over the next fixed step
// (Acceleration ignores the mass), Impulse and VelocityChange change the velocity at once
// (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A rigid body with one box collider in the object's local frame (size and centre, scaled by
// the object's world scale). It joins the scene's PhysicsWorld while enabled on an active
// object and leaves it when disabled, deactivated or destroyed. Kinematic bodies follow their
// object; dynamic bodies move their object.
class Rigidbody : public Component {
public:
    // Boxes thinner than this on an axis are simulated at this thickness.
    static constexpr float kMinExtent = 0.02f;
    // Boxes thinner than this on an axis sweep their moves (continuous collision).
    static constexpr float kSweptBelow = 0.2f;

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    // Linear and angular damping per second, 0 … 1.
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    float Friction() const { return m_Friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);

    glm::vec3 ColliderSize() const { return m_Size; }
    glm::vec3 ColliderCenter() const { return m_Center; }
    // Sets the box in the object's local frame (a model's bounds).
    void SetCollider(const glm::vec3& size, const glm::vec3& center);
    // Without a collider the body still moves but touches nothing.
    bool ColliderEnabled() const { return m_ColliderEnabled; }
    void SetColliderEnabled(bool enabled);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_Kinematic; }
    void SetKinematic(bool kinematic);
    // Angular speed is clamped to this many radians per second after every step.
    float MaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { m_MaxAngularVelocity = radiansPerSecond; }

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second, world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // A dynamic body at rest that the world no longer integrates; any push wakes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // The body is in a world's simulation.
    bool InSimulation() const { return m_InWorld != nullptr; }

    // Pushes through the centre of mass. Ignored by kinematic bodies and outside a world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A blast at centre: zero beyond radius (measured to the closest point of the box), falling
    // off linearly from full force at the centre; a radius of 0 applies full force at any
    // distance. The push goes through the centre of mass along the line from the centre, lowered
    // by upwardsModifier, to that closest point, so a positive modifier lifts the body.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Reads mass, drag, angularDrag, friction, bounciness, useGravity, isKinematic,
    // colliderEnabled, size [x,y,z], center [x,y,z], maxAngularVelocity.
    void Load(const PrefabFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    struct Native;

    void EnsureNative();
    void Join(PhysicsWorld& world);
    void Leave();
    // Re-adds the body so Bullet sees new flags, filters or shape.
    void Rejoin();
    void RebuildShape(const glm::vec3& worldScale);
    void ApplyMass();
    void ApplyGravity();
    // Object pose → body; a dynamic body only when something else moved its object.
    void SyncFromObject();
    // Body → object, for awake dynamic bodies.
    void SyncToObject();
    void ClampAngularVelocity();
    // The world is going away: leave Bullet's world but not the world's list.
    void Detach();
    void ApplyImpulseAt(const glm::vec3& impulse, const glm::vec3& worldPoint);

    std::unique_ptr<Native> m_Native;
    PhysicsWorld* m_InWorld = nullptr;
    float m_Mass = 1.f;
    float m_Drag = 0.f;
    float m_AngularDrag = 0.05f;
    float m_Friction = 0.6f;
    float m_Bounciness = 0.f;
    float m_MaxAngularVelocity = 50.f;
    glm::vec3 m_Size{1.f};
    glm::vec3 m_Center{0.f};
    bool m_ColliderEnabled = true;
    bool m_UseGravity = true;
    bool m_Kinematic = false;
};

} // namespace tc
