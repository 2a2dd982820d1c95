/*
 * Wraps one Bullet box body per component and keeps its pose in step with the scene object. The
 * body is built in the constructor and lives as long as the component; entering or leaving a
 * PhysicsWorld only adds or removes it. For each batch of steps the world calls SyncFromObject,
 * simulates with ClampAngularVelocity after every step, then calls SyncToObject. Both syncs share
 * the last seen pose, which is how outside moves are told from the body's own. Changes of shape,
 * filter or kinematic state end in Rejoin, because Bullet sorts a body when it is added.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace tc {

using physics::ToBt;
using physics::ToGlm;

namespace {

// Prefab fields of the wrong kind are logged and leave the default in place.
template <typename T>
T Field(const PrefabFields& fields, const char* key, T fallback, const std::string& owner) {
    const nlohmann::json* it = fields.Find(key);
    if (!it)
        return fallback;
    // Integers pass for float fields, so 2 reads as 2.0, but a bool field needs true or false, not
    // 1.
    bool ok = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number();
    if (ok)
        return it->get<T>();
    Log::Warning("Rigidbody on {}: field '{}' has the wrong kind", owner, key);
    return fallback;
}

glm::vec3 Vec3Field(const PrefabFields& fields, const char* key, glm::vec3 fallback,
                    const std::string& owner) {
    const nlohmann::json* it = fields.Find(key);
    if (!it)
        return fallback;
    // One number fills all three axes: 2 gives (2, 2, 2).
    if (it->is_number())
        return glm::vec3(it->get<float>());
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    Log::Warning("Rigidbody on {}: field '{}' is not [x, y, z]", owner, key);
    return fallback;
}

// True beyond about 1e-5 units of travel or 0.16 degrees of turn. The absolute dot product is used
// because q and -q are the same rotation.
bool Moved(const glm::vec3& p0, const glm::quat& q0, const glm::vec3& p1, const glm::quat& q1) {
    glm::vec3 d = p1 - p0;
    return glm::dot(d, d) > 1e-10f || std::abs(glm::dot(q0, q1)) < 1.f - 1e-6f;
}

} // namespace

// The shape is declared before the body so that it is destroyed after it; the body keeps a raw
// pointer to its shape.
struct Rigidbody::Native {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
    glm::vec3 halfExtents{0.5f}; // world units, after the minimum
    glm::vec3 shapeScale{1.f};   // the object's world scale the shape was built for
    // The object's world pose as the body last saw or wrote it.
    glm::vec3 lastPosition{0.f};
    glm::quat lastRotation{1.f, 0.f, 0.f, 0.f};
    // While false, the next SyncFromObject takes the object's pose even if nothing moved.
    bool hasPose = false;
    bool awakeAtLastSync = false;
};

// The shape must exist before the body is constructed from it. The inertia left out of the
// construction info is filled in by ApplyMass at the end.
Rigidbody::Rigidbody() : m_Native(std::make_unique<Native>()) {
    RebuildShape(glm::vec3(1.f));
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Native->shape.get());
    m_Native->body = std::make_unique<btRigidBody>(info);
    m_Native->body->setUserPointer(this);
    // Gravity is ours to set per body (sleeping bodies included), not the world's.
    m_Native->body->setFlags(m_Native->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_Native->body->setFriction(m_Friction);
    m_Native->body->setRestitution(m_Bounciness);
    m_Native->body->setDamping(m_Drag, m_AngularDrag);
    ApplyMass();
}

// The world holds raw pointers to this component and its body, so both must be withdrawn before
// m_Native is freed.
Rigidbody::~Rigidbody() {
    Leave();
}

// Current values serve as fallbacks, so a missing field changes nothing. ApplyMass is called
// explicitly because SetKinematic and SetCollider may both return without reaching it when their
// values are unchanged.
void Rigidbody::Load(const PrefabFields& fields) {
    const std::string& owner = GetObject().Name();
    m_Mass = std::max(1e-4f, Field(fields, "mass", m_Mass, owner));
    m_Drag = std::clamp(Field(fields, "drag", m_Drag, owner), 0.f, 1.f);
    m_AngularDrag = std::clamp(Field(fields, "angularDrag", m_AngularDrag, owner), 0.f, 1.f);
    m_Friction = std::max(0.f, Field(fields, "friction", m_Friction, owner));
    m_Bounciness = std::clamp(Field(fields, "bounciness", m_Bounciness, owner), 0.f, 1.f);
    m_MaxAngularVelocity = std::max(0.f, Field(fields, "maxAngularVelocity", m_MaxAngularVelocity, owner));
    m_UseGravity = Field(fields, "useGravity", m_UseGravity, owner);
    m_ColliderEnabled = Field(fields, "colliderEnabled", m_ColliderEnabled, owner);
    bool kinematic = Field(fields, "isKinematic", m_Kinematic, owner);
    glm::vec3 size = Vec3Field(fields, "size", m_Size, owner);
    glm::vec3 center = Vec3Field(fields, "center", m_Center, owner);
    btRigidBody& body = *m_Native->body;
    body.setFriction(m_Friction);
    body.setRestitution(m_Bounciness);
    body.setDamping(m_Drag, m_AngularDrag);
    SetKinematic(kinematic);
    SetCollider(size, center);
    ApplyMass();
}

// --- settings ------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Bullet treats mass 0 as a static body, so the mass is kept above zero.
    m_Mass = std::max(1e-4f, mass);
    ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
    // Bullet damping is the share of velocity lost per second: 0.5 halves the speed each second, 1
    // stops the body.
    m_Drag = std::clamp(drag, 0.f, 1.f);
    m_Native->body->setDamping(m_Drag, m_AngularDrag);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = std::clamp(drag, 0.f, 1.f);
    m_Native->body->setDamping(m_Drag, m_AngularDrag);
}

void Rigidbody::SetFriction(float friction) {
    m_Friction = std::max(0.f, friction);
    m_Native->body->setFriction(m_Friction);
}

void Rigidbody::SetBounciness(float bounciness) {
    m_Bounciness = std::clamp(bounciness, 0.f, 1.f);
    m_Native->body->setRestitution(m_Bounciness);
}

void Rigidbody::SetCollider(const glm::vec3& size, const glm::vec3& center) {
    m_Size = glm::abs(size);
    m_Center = center;
    // The body's origin sits at the box centre, so a new centre is a new body pose.
    m_Native->hasPose = false;
    // Outside a world the last known scale is kept; Join syncs with the object's real scale later.
    RebuildShape(m_InWorld ? GetTransform().LossyScale() : m_Native->shapeScale);
    if (m_InWorld)
        SyncFromObject();
}

void Rigidbody::SetColliderEnabled(bool enabled) {
    if (m_ColliderEnabled == enabled)
        return;
    m_ColliderEnabled = enabled;
    Rejoin();
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_UseGravity == use)
        return;
    m_UseGravity = use;
    ApplyGravity();
    // A sleeping body would otherwise hang where it is despite its new gravity.
    if (use && m_InWorld && !m_Kinematic)
        m_Native->body->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_Kinematic == kinematic)
        return;
    m_Kinematic = kinematic;
    btRigidBody& body = *m_Native->body;
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, since its object may move it at any time.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Plain setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to be
        // forced.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.f);
    }
    // Rejoin comes last: Bullet files a body as static or moving when it is added, by flags that
    // setMassProps changes.
    ApplyMass();
    ApplyGravity();
    Rejoin();
}

// Inertia depends on the box as well as the mass, so RebuildShape calls this too. A 2 kg unit cube
// gets 2/12 * (1 + 1) = 0.33 per axis.
void Rigidbody::ApplyMass() {
    btRigidBody& body = *m_Native->body;
    if (m_Kinematic) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        m_Native->shape->calculateLocalInertia(m_Mass, inertia);
        body.setMassProps(m_Mass, inertia);
    }
    body.updateInertiaTensor();
}

// Reaches sleeping bodies without waking them. Outside a world the default gravity stands in until
// Join calls this again.
void Rigidbody::ApplyGravity() {
    glm::vec3 g = m_InWorld ? m_InWorld->Gravity() : PhysicsWorld::kDefaultGravity;
    m_Native->body->setGravity(m_UseGravity && !m_Kinematic ? ToBt(g) : btVector3(0, 0, 0));
}

// Turns size times scale into half extents: size (1, 1, 1) at scale (2, 1, 1) gives (1, 0.5, 0.5),
// subject to the minimum.
void Rigidbody::RebuildShape(const glm::vec3& worldScale) {
    Native& n = *m_Native;
    glm::vec3 half = glm::abs(m_Size * worldScale) * 0.5f;
    half = glm::max(half, glm::vec3(kMinExtent * 0.5f));
    bool changed = !n.shape || half != n.halfExtents;
    // Stored even when the extents are equal, because the syncs scale m_Center by it. A mirrored
    // scale of -1 keeps the box but flips the offset.
    n.shapeScale = worldScale;
    if (!changed)
        return;
    n.halfExtents = half;
    bool wasIn = m_InWorld != nullptr;
    if (wasIn)
        m_InWorld->Native().removeRigidBody(n.body.get());
    // Bullet keeps the box's margin inside its extents and shrinks it for thin boxes.
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    if (n.body)
        n.body->setCollisionShape(shape.get());
    // Frees the old shape, which is only allowed now that the body points to the new one.
    n.shape = std::move(shape);
    if (n.body) {
        // Pieces thinner than 0.2 units move farther than their own size in one step under the
        // boss stage's gravity; sweep their moves so they stop at what they hit. Larger boxes
        // rely on the contact solver (sweeping everything doubles the cost of falling debris).
        float smallest = std::min({half.x, half.y, half.z});
        // A threshold of 0 turns sweeping off. A box 0.1 thick has a smallest half extent of 0.05:
        // it is swept once a step moves it more than 0.05, with a sphere of radius 0.045.
        n.body->setCcdMotionThreshold(smallest < kSweptBelow * 0.5f ? smallest : 0.f);
        n.body->setCcdSweptSphereRadius(smallest * 0.9f);
        ApplyMass();
    }
    if (wasIn)
        Rejoin();
}

// --- world membership ----------------------------------------------------------------------

void Rigidbody::OnEnable() {
    if (auto* world = GetScene().Service<PhysicsWorld>())
        Join(*world);
    else
        Log::Warning("Rigidbody on {} has no physics world to join", GetObject().Name());
}

void Rigidbody::OnDisable() {
    Leave();
}

void Rigidbody::OnDestroy() {
    Leave();
}

// A body is in one world at a time. m_InWorld is set before the calls below because they read it,
// and the final sync places the body before its first step.
void Rigidbody::Join(PhysicsWorld& world) {
    if (m_InWorld == &world)
        return;
    Leave();
    m_InWorld = &world;
    m_Native->hasPose = false;
    world.AddBody(this);
    ApplyGravity();
    Rejoin();
    SyncFromObject();
}

// Does nothing outside a world, so disabling, destroying and the destructor may each call it.
void Rigidbody::Leave() {
    if (!m_InWorld)
        return;
    m_InWorld->Native().removeRigidBody(m_Native->body.get());
    m_InWorld->RemoveBody(this);
    m_InWorld = nullptr;
}

// Called by the world's destructor while it walks its body list, so unlike Leave it must not call
// RemoveBody, which would change that list.
void Rigidbody::Detach() {
    if (m_InWorld)
        m_InWorld->Native().removeRigidBody(m_Native->body.get());
    m_InWorld = nullptr;
}

// Removes and adds the body again, because the collision filter is fixed when a body is added.
void Rigidbody::Rejoin() {
    if (!m_InWorld)
        return;
    btDiscreteDynamicsWorld& world = m_InWorld->Native();
    btRigidBody* body = m_Native->body.get();
    world.removeRigidBody(body);
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    // Zero group and mask match nothing: the body still falls and takes forces but touches no
    // other.
    if (!m_ColliderEnabled) {
        group = 0;
        mask = 0;
    } else if (m_Kinematic) {
        // Kinematic bodies skip static and kinematic ones, as neither side could be pushed.
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^
               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    }
    world.addRigidBody(body, group, mask);
}

// --- pose sync -----------------------------------------------------------------------------

void Rigidbody::SyncFromObject() {
    Native& n = *m_Native;
    Transform& t = GetTransform();
    // Scale comes first, since RebuildShape updates the shapeScale used for the centre offset
    // below.
    if (m_ColliderEnabled) {
        glm::vec3 scale = t.LossyScale();
        if (scale != n.shapeScale)
            RebuildShape(scale);
    }
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    // An unmoved dynamic body is left alone; rewriting its pose would wake it on every sync.
    if (!m_Kinematic && n.hasPose && !Moved(n.lastPosition, n.lastRotation, position, rotation))
        return;
    // With the object at the origin, centre (0, 0.5, 0) and scale 2, the body sits at (0, 1, 0).
    glm::vec3 com = position + rotation * (m_Center * n.shapeScale);
    btTransform pose(ToBt(rotation), ToBt(com));
    btRigidBody& body = *n.body;
    body.setWorldTransform(pose);
    if (!m_Kinematic) {
        // A teleport: no swept motion from the old place, and it may need to fall again.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    } else if (!n.hasPose) {
        body.setInterpolationWorldTransform(pose);
    }
    n.lastPosition = position;
    n.lastRotation = rotation;
    n.hasPose = true;
}

void Rigidbody::SyncToObject() {
    Native& n = *m_Native;
    if (m_Kinematic)
        return;
    bool awake = n.body->isActive();
    // One more write after falling asleep so the object has the resting pose.
    if (!awake && !n.awakeAtLastSync)
        return;
    n.awakeAtLastSync = awake;
    const btTransform& pose = n.body->getWorldTransform();
    glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    // Undoes the centre offset of SyncFromObject: a body at (0, 1, 0) with offset (0, 1, 0) puts
    // the object at the origin.
    glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * (m_Center * n.shapeScale);
    Transform& t = GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform, so rounding there is not taken for an outside move at the next
    // sync.
    n.lastPosition = t.Position();
    n.lastRotation = t.Rotation();
    n.hasPose = true;
}

// Scales the spin down and keeps its axis: with limit 7, (0, 14, 0) becomes (0, 7, 0). A limit of
// 0 means no limit.
void Rigidbody::ClampAngularVelocity() {
    if (m_Kinematic || m_MaxAngularVelocity <= 0.f)
        return;
    btRigidBody& body = *m_Native->body;
    btVector3 w = body.getAngularVelocity();
    btScalar len2 = w.length2();
    if (len2 > m_MaxAngularVelocity * m_MaxAngularVelocity)
        body.setAngularVelocity(w * (m_MaxAngularVelocity / std::sqrt(len2)));
}

// --- motion --------------------------------------------------------------------------------

glm::vec3 Rigidbody::Velocity() const {
    return ToGlm(m_Native->body->getLinearVelocity());
}

// Ignored when kinematic, since the object drives the motion. Outside a world the velocity is
// stored in the body and applies after joining.
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (m_Kinematic)
        return;
    m_Native->body->setLinearVelocity(ToBt(velocity));
    if (m_InWorld)
        m_Native->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return ToGlm(m_Native->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (m_Kinematic)
        return;
    m_Native->body->setAngularVelocity(ToBt(velocity));
    if (m_InWorld)
        m_Native->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return m_InWorld && !m_Kinematic && !m_Native->body->isActive();
}

void Rigidbody::Sleep() {
    if (!m_InWorld || m_Kinematic)
        return;
    btRigidBody& body = *m_Native->body;
    // Velocities are cleared so that a later wake-up starts from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_InWorld && !m_Kinematic)
        m_Native->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Pushing at the centre of mass gives a zero arm, hence no spin.
    if (m_InWorld && !m_Kinematic)
        AddForceAtPosition(force, ToGlm(m_Native->body->getCenterOfMassPosition()), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!m_InWorld || m_Kinematic)
        return;
    btRigidBody& body = *m_Native->body;
    body.activate(true);
    btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    // Forces add up until the next step and are cleared after it; impulses change the velocity at
    // once. Multiplying by mass cancels Bullet's division: a VelocityChange of 5 on 2 kg is an
    // impulse of 10, which adds 5.
    switch (mode) {
    case ForceMode::Force:
        body.applyForce(ToBt(force), arm);
        break;
    case ForceMode::Acceleration:
        body.applyForce(ToBt(force * m_Mass), arm);
        break;
    case ForceMode::Impulse:
        body.applyImpulse(ToBt(force), arm);
        break;
    case ForceMode::VelocityChange:
        body.applyImpulse(ToBt(force * m_Mass), arm);
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!m_InWorld || m_Kinematic)
        return;
    btRigidBody& body = *m_Native->body;
    body.activate(true);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // Applied at once as one step's worth of velocity, with no inertia involved: 10 at a 0.02
        // step adds 0.2 rad/s.
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque * m_InWorld->FixedDeltaTime()));
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!m_InWorld || m_Kinematic)
        return;
    // The box may have been moved since the last step; measure where the object is now.
    SyncFromObject();
    const btTransform& pose = m_Native->body->getWorldTransform();
    glm::vec3 half = m_Native->halfExtents;
    // Clamping the blast centre in the box's own axes gives the nearest point of the box; a centre
    // inside the box yields itself, so distance 0.
    glm::vec3 local = ToGlm(pose.invXform(ToBt(centre)));
    glm::vec3 closest = ToGlm(pose(ToBt(glm::clamp(local, -half, half))));
    float distance = glm::length(closest - centre);
    if (radius > 0.f && distance > radius)
        return;
    // Linear falloff: a unit box centred 3 units away has its near face at 2.5, so radius 5 gives
    // half the force. Without a positive radius the force is full at any distance.
    float scale = radius > 0.f ? 1.f - distance / radius : 1.f;
    // Only the direction uses the lowered centre, which tilts the push upwards; distance and
    // falloff keep the real one.
    glm::vec3 apparent = centre - glm::vec3(0.f, upwardsModifier, 0.f);
    glm::vec3 dir = closest - apparent;
    // The blast point touches the box, so push towards the box's centre, or straight up if that
    // coincides too.
    if (glm::dot(dir, dir) < 1e-12f)
        dir = ToGlm(pose.getOrigin()) - apparent;
    dir = glm::dot(dir, dir) < 1e-12f ? glm::vec3(0.f, 1.f, 0.f) : glm::normalize(dir);
    // Through the centre of mass: a push at the closest corner spins small pieces so hard that
    // they roll back into the blast.
    AddForce(dir * (force * scale), mode);
}

} // namespace tc
