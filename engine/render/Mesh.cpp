/*
 * Finds the nearest triangle a ray hits, testing the bounds first to reject most misses cheaply.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace tc {

std::optional<float> Mesh::Raycast(const glm::vec3& origin, const glm::vec3& direction) const {
    if (bounds.IntersectRay(origin, direction) < 0.f)
        return std::nullopt;
    std::optional<float> best;
    // Moller-Trumbore, per triangle.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const glm::vec3& a = vertices[i].position;
        glm::vec3 e1 = vertices[i + 1].position - a;
        glm::vec3 e2 = vertices[i + 2].position - a;
        glm::vec3 p = glm::cross(direction, e2);
        float det = glm::dot(e1, p);
        // A determinant near zero means a ray parallel to the triangle, or a triangle without
        // area. Its sign is not tested, so back faces count too.
        if (std::abs(det) < 1e-12f)
            continue;
        float inv = 1.f / det;
        glm::vec3 s = origin - a;
        float u = glm::dot(s, p) * inv;
        if (u < 0.f || u > 1.f)
            continue;
        glm::vec3 q = glm::cross(s, e1);
        float v = glm::dot(direction, q) * inv;
        if (v < 0.f || u + v > 1.f)
            continue;
        // Measured in lengths of direction: a hit 10 units away along (0, 0, 2) gives 5.
        float t = glm::dot(e2, q) * inv;
        if (t >= 0.f && (!best || t < *best))
            best = t;
    }
    return best;
}

} // namespace tc
