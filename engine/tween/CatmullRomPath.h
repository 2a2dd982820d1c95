#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace tc {

// A smooth curve through every given point (uniform Catmull-Rom, full 3D), approximated by
// `resolution` straight pieces per section between two points and walked at constant speed.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<glm::vec3> points, int resolution);

    // Total length of the approximating polyline.
    float Length() const { return m_Distances.empty() ? 0.f : m_Distances.back(); }
    // The point a fraction (0..1) of the length along the path.
    glm::vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }
    glm::vec3 PointAtDistance(float distance) const;
    // Distance along the path at which it passes point i.
    float WaypointDistance(int i) const;
    const std::vector<glm::vec3>& Points() const { return m_Points; }
    const std::vector<glm::vec3>& Samples() const { return m_Samples; }

private:
    std::vector<glm::vec3> m_Points;
    std::vector<glm::vec3> m_Samples;
    std::vector<float> m_Distances; // along the path, one per sample
    int m_Resolution = 1;
};

} // namespace tc
