/*
 * Runs one particle effect: a timeline decides when particles are born, and a flat list holds the
 * live ones. Each Simulate first ages and moves the existing particles, then advances the timeline
 * and emits new ones, so a newborn is first moved on the next call. Play and Stop act on the
 * timeline, across the child systems too if asked, and live particles outlast a plain Stop. Random
 * draws go through Source, and their order is part of what a seed reproduces.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tc {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Uniform over the sphere: equal slices of z cover equal areas, so z and the angle around it can
// be drawn independently. For z = 0.6 the circle's radius is sqrt(1 - 0.36) = 0.8. The max guards
// the root against a tiny negative from rounding.
glm::vec3 RandomDirection(Random& random) {
    float z = random.Range(-1.f, 1.f);
    float phi = random.Range(0.f, kTwoPi);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Halves round up and negatives give 0: 2.5 becomes 3, -0.7 becomes 0.
int RoundCount(float count) {
    return std::max(0, static_cast<int>(std::floor(count + 0.5f)));
}

} // namespace

void ParticleSystem::Load(const PrefabFields& fields) {
    SetSettings(ParticleSettings::FromJson(fields, GetObject().Name()));
}

// May be called on a running system: live particles stay, up to the new maximum, and the timeline
// keeps its position. A nonzero seed restarts the private random sequence, even if the seed hasn't
// changed. maxParticles must be 0 or more, as FromJson ensures, because it is cast to an unsigned
// size.
void ParticleSystem::SetSettings(ParticleSettings settings) {
    m_Settings = std::move(settings);
    if (m_Settings.seed != 0)
        m_OwnRandom.emplace(static_cast<std::uint64_t>(m_Settings.seed));
    else
        m_OwnRandom.reset();
    // If OnEnable started the effect and nothing has simulated, played or stopped it since, the
    // new playOnAwake decides again. Later on, a settings change leaves the playing state alone.
    if (m_AutoPlayed)
        m_Playing = m_Settings.playOnAwake;
    if (static_cast<int>(m_Particles.size()) > m_Settings.maxParticles)
        m_Particles.resize(static_cast<std::size_t>(m_Settings.maxParticles));
}

// --- control -------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> family;
    if (withChildren)
        GetObject().GetComponentsInChildren(family);
    // This system is added only if the search didn't return it, so it is never played or stopped
    // twice.
    if (std::find(family.begin(), family.end(), this) == family.end())
        family.insert(family.begin(), this);
    return family;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : Family(withChildren))
        system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->m_Particles.clear();
}

void ParticleSystem::PlaySelf() {
    m_AutoPlayed = false;
    // Playing on leaves a running timeline alone; a one-shot that has finished emitting starts
    // over, even while its last particles live.
    if (m_Playing && (m_Settings.looping || m_Elapsed - m_Settings.startDelay < m_Settings.duration))
        return;
    m_Playing = true;
    m_Elapsed = 0.f;
    // The leftover fraction of the previous run is dropped, or the first particle would come
    // early.
    m_RateRemainder = 0.f;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    m_AutoPlayed = false;
    m_Playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear)
        m_Particles.clear();
}

bool ParticleSystem::IsEmitting() const {
    if (!m_Playing)
        return false;
    // The elapsed time includes the start delay. A one-shot with a delay of 1 and a duration of 5
    // emits from 1 up to, but not including, 6.
    float t = m_Elapsed - m_Settings.startDelay;
    return t >= 0.f && (m_Settings.looping || t < m_Settings.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Family is not const because it hands out mutable pointers; the cast is sound here since the
    // loop only reads.
    auto* self = const_cast<ParticleSystem*>(this);
    for (ParticleSystem* system : self->Family(withChildren))
        if (system->m_Playing || !system->m_Particles.empty())
            return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (m_Settings.playOnAwake) {
        PlaySelf();
        // Set after PlaySelf, which clears the flag.
        m_AutoPlayed = true;
    }
}

void ParticleSystem::OnDisable() {
    StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Simulate(GetScene().GetClock().DeltaTime());
}

// --- simulation ----------------------------------------------------------------------------

glm::mat4 ParticleSystem::SimulationToWorld() const {
    // World-space particles already hold world positions, hence the identity; local ones follow
    // the emitter as it moves.
    return SimulatesInWorld() ? glm::mat4(1.f) : GetTransform().LocalToWorld();
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return SimulatesInWorld() ? particle.position : GetTransform().TransformPoint(particle.position);
}

glm::vec3 ParticleSystem::Gravity() const {
    const auto* world = GetScene().Service<PhysicsWorld>();
    return world ? world->Gravity() : PhysicsWorld::kDefaultGravity;
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.f, dt);
    // From the first simulated step on, the run is under way and SetSettings no longer re-decides
    // whether it plays.
    m_AutoPlayed = false;
    if (!m_Particles.empty()) {
        glm::vec3 g = Gravity() * m_Settings.gravityModifier;
        // Local particles move in the emitter's frame, so gravity is turned into that frame to
        // keep pulling the same way in the world.
        if (!SimulatesInWorld())
            g = GetTransform().InverseTransformDirection(g);
        const ParticleCurve& size = m_Settings.sizeOverLifetime;
        const ParticleGradient& color = m_Settings.colorOverLifetime;
        for (std::size_t i = 0; i < m_Particles.size();) {
            Particle& p = m_Particles[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // The last particle fills the gap, which makes removal cheap but doesn't keep the
                // list in order of birth. The index stays put, so the particle moved here gets its
                // own step.
                p = m_Particles.back();
                m_Particles.pop_back();
                continue;
            }
            // Velocity changes before position: with g = -10 and dt = 0.1, a particle at rest
            // reaches -1 and moves by -0.1 in the same step.
            p.velocity += g * dt;
            p.position += p.velocity * dt;
            p.rotation += p.rotationSpeed * dt;
            float t = p.age / p.lifetime;
            p.size = p.startSize * size.Evaluate(t);
            p.color = p.startColor * color.Evaluate(t);
            ++i;
        }
    }
    if (!m_Playing)
        return;
    float from = m_Elapsed - m_Settings.startDelay;
    m_Elapsed += dt;
    float to = m_Elapsed - m_Settings.startDelay;
    Emission(from, to);
    // A one-shot keeps playing until its last particle has died, and only then does IsAlive turn
    // false.
    if (!m_Settings.looping && to >= m_Settings.duration && m_Particles.empty())
        m_Playing = false;
}

// Emits what the timeline asks for between cycle times from and to (start delay taken off).
void ParticleSystem::Emission(float from, float to) {
    if (to <= 0.f)
        return;
    from = std::max(0.f, from);
    const float duration = m_Settings.duration;
    // The rate stops exactly at a one-shot's duration, even when the step runs past it.
    float end = m_Settings.looping ? to : std::min(to, duration);
    if (end > from && m_Settings.emissionRate > 0.f) {
        m_RateRemainder += m_Settings.emissionRate * (end - from);
        // A hair of slack so that rate × duration particles come out despite float sums.
        int count = static_cast<int>(std::floor(m_RateRemainder + 1e-4f));
        // The fraction carries over: at 10 per second and steps of 0.016 s, each adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12. The slack can leave it slightly below
        // zero.
        m_RateRemainder -= static_cast<float>(count);
        Emit(count);
    }
    if (m_Settings.bursts.empty())
        return;
    // A step can cross into a new cycle: with a duration of 5, going from 4.9 to 5.1 covers cycles
    // 0 and 1, and a burst at time 0 fires at 5.
    int firstCycle = m_Settings.looping ? static_cast<int>(std::floor(from / duration)) : 0;
    int lastCycle = m_Settings.looping ? static_cast<int>(std::floor(to / duration)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        float base = static_cast<float>(cycle) * duration;
        for (const ParticleBurst& burst : m_Settings.bursts) {
            for (int k = 0; k < burst.cycles; ++k) {
                float inCycle = burst.time + static_cast<float>(k) * burst.interval;
                // In a loop, a burst at exactly the duration would coincide with the start of the
                // next cycle, so it is left out; a one-shot still fires it.
                if (m_Settings.looping ? inCycle >= duration : inCycle > duration)
                    break;
                float at = base + inCycle;
                // The window includes its start and excludes its end, so a burst on the boundary
                // between two steps fires once.
                if (at >= from && at < to)
                    Emit(RoundCount(burst.count.Pick(Source())));
            }
        }
    }
}

// Particles beyond the maximum are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_Settings.maxParticles; ++i)
        EmitOne();
}

Random& ParticleSystem::Source() {
    return m_OwnRandom ? *m_OwnRandom : GetScene().GetRandom();
}

void ParticleSystem::EmitOne() {
    Random& random = Source();
    const ParticleShape& shape = m_Settings.shape;
    glm::vec3 position(0.f);
    glm::vec3 direction(0.f, 0.f, 1.f);
    switch (shape.type) {
    case ParticleShapeType::Point:
        direction = RandomDirection(random);
        break;
    case ParticleShapeType::Sphere:
        direction = RandomDirection(random);
        // The cube root spreads the points evenly through the volume: a draw of 0.125 lands at
        // half the radius, which encloses an eighth of the sphere.
        position = direction * (shape.radius * std::cbrt(random.Value()));
        break;
    case ParticleShapeType::Cone: {
        // Particles leave the base disc tilted outwards in proportion to their distance from the
        // axis; from a point-sized base they spread evenly over the cone.
        float around = random.Range(0.f, kTwoPi);
        // The square root does the same for a disc: 0.25 gives half the radius, which encloses a
        // quarter of the area.
        float out = std::sqrt(random.Value());
        position = glm::vec3(std::cos(around), std::sin(around), 0.f) * (out * shape.radius);
        // Halfway out with an angle of 25 the tilt is 12.5 degrees. With no radius, a separate
        // draw picks the tilt.
        float tilt = glm::radians(shape.angle) * (shape.radius > 0.f ? out : std::sqrt(random.Value()));
        direction = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt)};
        break;
    }
    case ParticleShapeType::Box:
        position = {random.Range(-0.5f, 0.5f) * shape.box.x, random.Range(-0.5f, 0.5f) * shape.box.y,
                    random.Range(-0.5f, 0.5f) * shape.box.z};
        break;
    }
    glm::quat turn = Transform::FromEuler(shape.rotation);
    // The shape's rotation turns the point about the shape's own centre; the offset is added
    // afterwards and isn't rotated.
    position = shape.position + turn * position;
    direction = turn * direction;
    // The emitter's transform is applied once at birth, so moving it later doesn't drag
    // world-space particles along.
    if (SimulatesInWorld()) {
        position = GetTransform().TransformPoint(position);
        direction = GetTransform().TransformDirection(direction);
    }

    Particle p;
    p.lifetime = m_Settings.startLifetime.Pick(random);
    // Simulate divides age by lifetime, so a particle without a positive one is never stored.
    if (p.lifetime <= 0.f)
        return;
    p.position = position;
    p.velocity = direction * m_Settings.startSpeed.Pick(random);
    p.startSize = m_Settings.startSize.Pick(random);
    p.rotation = m_Settings.startRotation.Pick(random);
    p.rotationSpeed = m_Settings.rotationSpeed.Pick(random);
    // Equal colours skip the draw; otherwise a single draw blends all channels together, giving
    // colours on the line between the two.
    p.startColor = m_Settings.startColorMin == m_Settings.startColorMax
                       ? m_Settings.startColorMin
                       : glm::mix(m_Settings.startColorMin, m_Settings.startColorMax, random.Value());
    // Newborns aren't aged in the step that emits them, so their first size and colour are set
    // here.
    p.size = p.startSize * m_Settings.sizeOverLifetime.Evaluate(0.f);
    p.color = p.startColor * m_Settings.colorOverLifetime.Evaluate(0.f);
    m_Particles.push_back(p);
}

} // namespace tc
