/*
 * Draws uniform numbers and disc points from one engine, so the order of calls decides the
 * results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace tc {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes its upper bound, hence the - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(m_Engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // 24 random bits give every float step in [0, 1] including both ends.
    std::uint64_t bits = m_Engine() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InsideUnitCircle(float& x, float& y) {
    float angle = Range(0.f, 6.28318530718f);
    // The square root spreads points evenly by area: radius 0.5 holds a quarter of the disc and
    // gets a quarter of the draws.
    float r = std::sqrt(Value());
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}

} // namespace tc
