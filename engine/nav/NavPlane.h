#pragma once

#include <glm/glm.hpp>

#include <cmath>

// Walkers and points are compared on the x–z plane: the ground's height plays no part in how far
// apart they are. Detour hands positions over as float triples.
namespace tc::NavPlane {

inline float DistXZ(const float* a, const glm::vec3& b) {
    float dx = a[0] - b.x;
    float dz = a[2] - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
inline float DistXZ(const glm::vec3& a, const glm::vec3& b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
inline glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace tc::NavPlane
