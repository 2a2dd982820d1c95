#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace tc {

// One vertex of a flat-shaded mesh: every triangle has its own three vertices sharing the face
// normal, so low-poly facets keep hard edges.
struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    std::uint32_t rgba = 0xffffffffu; // r in the lowest byte
};

// A triangle list in the local space of the node that owns it. Immutable once built; renderers
// and colliders share it.
struct Mesh {
    std::vector<MeshVertex> vertices; // three per triangle, front faces wound outwards
    Bounds bounds;

    int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
    // Distance along the local-space ray to the nearest triangle, if any (both faces count).
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction) const;
};

} // namespace tc
