#pragma once

#include <glm/glm.hpp>

namespace tc {

// One live particle. The renderer draws it as a camera-facing quad of `size` turned by
// `rotation` degrees and tinted `color`; `position` is in the system's simulation space (world,
// or the emitter's local frame: see ParticleSystem::SimulationToWorld).
struct Particle {
    glm::vec3 position{0.f};
    float size = 1.f;
    glm::vec4 color{1.f};
    float rotation = 0.f;
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
    glm::vec4 startColor{1.f};
    float rotationSpeed = 0.f;
};

} // namespace tc
