#pragma once

#include <glm/vec3.hpp>

namespace tc {

// How a voice sits in the stereo field: pan −1 (left) … 1 (right) and a distance gain 0…1.
struct SpatialMix {
    float pan = 0.f;
    float gain = 1.f;

    // The source heard from the listener (the camera), blended with plain 2D by spatialBlend
    // (0 = 2D, 1 = fully placed). The gain stays 1 up to referenceDistance, then falls as
    // referenceDistance / distance; the game's camera hangs about that far above the ground.
    static SpatialMix Of(const glm::vec3& source, const glm::vec3& listener, const glm::vec3& listenerRight,
                         float spatialBlend, float referenceDistance = 20.f);
    // Equal-power left and right levels (1 at the centre) for the pan.
    float Left() const;
    float Right() const;
};

} // namespace tc
