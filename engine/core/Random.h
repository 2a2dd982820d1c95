#pragma once

#include <cstdint>
#include <random>

namespace tc {

// The game's one random source; seeded so headless runs repeat exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_Engine(seed) {}
    void Seed(std::uint64_t seed) { m_Engine.seed(seed); }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.f, 1.f); }
    // Point in the unit disc.
    void InsideUnitCircle(float& x, float& y);

    std::mt19937_64& Engine() { return m_Engine; }

private:
    std::mt19937_64 m_Engine;
};

} // namespace tc
