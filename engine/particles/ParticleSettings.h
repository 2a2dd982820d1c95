#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace tc {

class PrefabFields;

class Random;

// A value picked uniformly between two bounds (equal bounds: a constant).
struct RandomRange {
    float min = 0.f;
    float max = 0.f;
    float Pick(Random& random) const;
};

// Piecewise-linear curve over normalised time 0 … 1, as (time, value) keys in time order.
// Without keys it is 1 everywhere.
struct ParticleCurve {
    std::vector<glm::vec2> keys;
    float Evaluate(float t) const;
};

// Colour keys over normalised time 0 … 1, blended linearly; without keys it is opaque white.
struct ParticleGradient {
    struct Key {
        float time = 0.f;
        glm::vec4 color{1.f};
    };
    std::vector<Key> keys;
    glm::vec4 Evaluate(float t) const;
};

// count particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.f;
    RandomRange count{1.f, 1.f};
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShapeType { Point, Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

// Where particles start and which way they fly, in the emitter's frame (offset and turned by
// position and rotation). Cone and box emit along +z; point and sphere in every direction.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.f; // sphere radius, cone base radius
    float angle = 25.f; // cone half-angle in degrees
    glm::vec3 box{1.f}; // box size
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f}; // Euler degrees
};

// The authored description of one particle effect; live systems never change it.
struct ParticleSettings {
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    RandomRange startLifetime{5.f, 5.f};
    RandomRange startSpeed{5.f, 5.f};
    RandomRange startSize{1.f, 1.f};
    RandomRange startRotation{0.f, 0.f}; // degrees
    RandomRange rotationSpeed{0.f, 0.f}; // degrees per second
    glm::vec4 startColorMin{1.f};
    glm::vec4 startColorMax{1.f};
    ParticleCurve sizeOverLifetime;
    ParticleGradient colorOverLifetime;
    // Multiplies the physics world's gravity (the default gravity without a world).
    float gravityModifier = 0.f;
    float emissionRate = 10.f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // 0: draws from the scene's seeded Random. Otherwise the system has its own source seeded
    // with this, so a decorative effect leaves the game's random sequence as it was.
    int seed = 0;

    // Reads the fields of a prefab entry; fields left out keep their defaults, fields of the
    // wrong kind are logged (with the owner's name) and keep theirs too.
    static ParticleSettings FromJson(const PrefabFields& fields, const std::string& owner);
};

} // namespace tc
