/*
 * Turns positions into a pan and a distance gain, then the pan into left and right levels.
 */
#include "engine/audio/SpatialMix.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

SpatialMix SpatialMix::Of(const glm::vec3& source, const glm::vec3& listener, const glm::vec3& listenerRight,
                          float spatialBlend, float referenceDistance) {
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (blend <= 0.f)
        return {};
    const glm::vec3 offset = source - listener;
    const float distance = glm::length(offset);
    float pan = 0.f;
    // At the listener's own spot there is no direction, so the pan stays centred.
    if (distance > 1e-4f && glm::length(listenerRight) > 1e-4f)
        pan = std::clamp(glm::dot(offset / distance, glm::normalize(listenerRight)), -1.f, 1.f);
    const float placed = distance <= referenceDistance ? 1.f : referenceDistance / distance;
    // At distance 40 with reference 20 and blend 0.5, placed is 0.5 and the gain 0.75.
    return {blend * pan, 1.f + blend * (placed - 1.f)};
}

float SpatialMix::Left() const {
    // Equal power, scaled so a centred voice keeps its full level on both sides.
    const float angle = (pan + 1.f) * 0.25f * 3.14159265f;
    // Pan -1 gives 1.41 here, capped at 1, while Right gives 0.
    return std::min(1.f, std::cos(angle) * 1.41421356f);
}

float SpatialMix::Right() const {
    const float angle = (pan + 1.f) * 0.25f * 3.14159265f;
    return std::min(1.f, std::sin(angle) * 1.41421356f);
}

} // namespace tc
