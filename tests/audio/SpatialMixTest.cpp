#include "engine/audio/SpatialMix.h"

#include <gtest/gtest.h>

using tc::SpatialMix;

namespace {

const glm::vec3 kEar{0.f, 18.f, -7.f};
const glm::vec3 kRight{1.f, 0.f, 0.f};

TEST(SpatialMix, BlendsFrom2DToPanAndDistance) {
    struct Case {
        glm::vec3 source;
        float blend;
        float pan;
        float gain;
    };
    const Case cases[] = {
        {{30.f, 18.f, -7.f}, 0.f, 0.f, 1.f},     // 2D: where the source is does not matter
        {{10.f, 18.f, -7.f}, 1.f, 1.f, 1.f},     // right of the camera, within the reference distance
        {{-10.f, 18.f, -7.f}, 1.f, -1.f, 1.f},   // left
        {{0.f, 18.f, 33.f}, 1.f, 0.f, 0.5f},     // straight ahead at twice the distance
        {{0.f, 18.f, 33.f}, 0.5f, 0.f, 0.75f},   // half placed: half the drop
        {{40.f, 18.f, -7.f}, 0.5f, 0.5f, 0.75f}, // half placed, hard right
        {kEar, 1.f, 0.f, 1.f},                   // on the listener: centred, no division by zero
    };
    for (const auto& c : cases) {
        const SpatialMix mix = SpatialMix::Of(c.source, kEar, kRight, c.blend);
        EXPECT_NEAR(mix.pan, c.pan, 1e-4f) << c.source.x << " " << c.source.z << " " << c.blend;
        EXPECT_NEAR(mix.gain, c.gain, 1e-4f) << c.source.x << " " << c.source.z << " " << c.blend;
    }
}

TEST(SpatialMix, EqualPowerKeepsTheCentreAtFullLevel) {
    const SpatialMix centre{0.f, 1.f}, right{1.f, 1.f}, left{-1.f, 1.f};
    EXPECT_NEAR(centre.Left(), 1.f, 1e-4f);
    EXPECT_NEAR(centre.Right(), 1.f, 1e-4f);
    EXPECT_NEAR(right.Left(), 0.f, 1e-4f);
    EXPECT_NEAR(right.Right(), 1.f, 1e-4f);
    EXPECT_NEAR(left.Right(), 0.f, 1e-4f);
}

} // namespace
