#pragma once

namespace tc {

// Smooth 2D gradient noise in about [0, 1], 0.5 on every integer lattice point; the same input
// always gives the same value.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

} // namespace tc
