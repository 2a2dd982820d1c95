/*
 * Turns waypoints into a polyline sampled from a cubic spline and answers position queries by
 * distance along it. The constructor does all the spline work once, filling the samples and a
 * table of running lengths with one entry per sample. The queries only read those two, so equal
 * steps of distance are equal steps along the polyline, however unevenly the waypoints lie.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace tc {

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there, (p2 - p0) / 2 and (p3
// - p1) / 2.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

} // namespace

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : m_Points(std::move(points)), m_Resolution(std::max(1, resolution)) {
    const std::size_t n = m_Points.size();
    if (n == 0)
        return;
    m_Samples.push_back(m_Points[0]);
    // Each section adds exactly m_Resolution samples, so waypoint i is sample i * m_Resolution,
    // which WaypointDistance relies on. Three points at resolution 4 give 9 samples, with the
    // middle point at index 4.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3& p1 = m_Points[i];
        const glm::vec3& p2 = m_Points[i + 1];
        // The ends are extended by mirroring, so the curve starts and ends heading along its
        // first and last sections.
        glm::vec3 p0 = i > 0 ? m_Points[i - 1] : 2.f * p1 - p2;
        glm::vec3 p3 = i + 2 < n ? m_Points[i + 2] : 2.f * p2 - p1;
        for (int k = 1; k < m_Resolution; ++k)
            m_Samples.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / m_Resolution));
        // The waypoint itself is stored rather than computed at t = 1, so the path meets it
        // without rounding error.
        m_Samples.push_back(p2);
    }
    m_Distances.resize(m_Samples.size());
    m_Distances[0] = 0.f;
    for (std::size_t i = 1; i < m_Samples.size(); ++i)
        m_Distances[i] = m_Distances[i - 1] + glm::length(m_Samples[i] - m_Samples[i - 1]);
}

glm::vec3 CatmullRomPath::PointAtDistance(float distance) const {
    if (m_Samples.empty())
        return glm::vec3(0.f);
    if (distance <= 0.f)
        return m_Samples.front();
    if (distance >= Length())
        return m_Samples.back();
    // The returns above leave a distance strictly between 0 and Length(), so b is at least 1 and
    // in range. With lengths 0, 2, 5 and distance 3, b is 2, a is 1 and s is 1/3.
    auto it = std::upper_bound(m_Distances.begin(), m_Distances.end(), distance);
    std::size_t b = static_cast<std::size_t>(it - m_Distances.begin());
    std::size_t a = b - 1;
    float piece = m_Distances[b] - m_Distances[a];
    float s = piece > 0.f ? (distance - m_Distances[a]) / piece : 1.f;
    return glm::mix(m_Samples[a], m_Samples[b], s);
}

float CatmullRomPath::WaypointDistance(int i) const {
    if (m_Distances.empty() || i <= 0)
        return 0.f;
    // An index past the last waypoint is clamped to the total length.
    std::size_t index = std::min(static_cast<std::size_t>(i) * m_Resolution, m_Distances.size() - 1);
    return m_Distances[index];
}

} // namespace tc
