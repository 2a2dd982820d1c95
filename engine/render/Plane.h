#pragma once

#include "engine/render/Ray.h"

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace tc {

// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    // Distance along the ray to the plane when the ray meets it in front of its origin.
    std::optional<float> Raycast(const Ray& ray) const {
        float denom = glm::dot(normal, ray.direction);
        if (std::abs(denom) < 1e-9f)
            return std::nullopt;
        float t = -GetDistanceToPoint(ray.origin) / denom;
        if (t < 0.f)
            return std::nullopt;
        return t;
    }
};

} // namespace tc
