#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tc {

// An axis-aligned box. A default box is empty until a point is added.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return Bounds{lo, hi}; }

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0) : max - min; }
    glm::vec3 Extents() const { return Size() * 0.5f; }

    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.Empty())
            return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The box around this box after the matrix (all eight corners).
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        if (Empty())
            return out;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
            out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.f)));
        }
        return out;
    }
    // Distance along the ray to the box (slab test), or a negative value when it misses.
    float IntersectRay(const glm::vec3& origin, const glm::vec3& direction) const {
        if (Empty())
            return -1.f;
        float tNear = 0.f;
        float tFar = std::numeric_limits<float>::max();
        for (int a = 0; a < 3; ++a) {
            if (std::abs(direction[a]) < 1e-12f) {
                if (origin[a] < min[a] || origin[a] > max[a])
                    return -1.f;
                continue;
            }
            float t1 = (min[a] - origin[a]) / direction[a];
            float t2 = (max[a] - origin[a]) / direction[a];
            if (t1 > t2)
                std::swap(t1, t2);
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            if (tNear > tFar)
                return -1.f;
        }
        return tNear;
    }
};

} // namespace tc
