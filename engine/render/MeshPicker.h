#pragma once

#include "engine/render/Ray.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tc {

class MeshRenderer;
class Scene;

// What a pick hit: the renderer, the distance along the ray and the world point.
struct MeshHit {
    MeshRenderer* renderer = nullptr;
    float distance = 0.f;
    glm::vec3 point{0.f};
};

// Ray picks against the drawn meshes of a scene (no window, no physics): the nearest triangle of
// an enabled MeshRenderer on an active object whose layer is in the mask.
class MeshPicker {
public:
    static std::optional<MeshHit> Raycast(Scene& scene, const Ray& ray, std::uint32_t layerMask = 0xffffffffu,
                                          float maxDistance = std::numeric_limits<float>::max());
};

} // namespace tc
