/*
 * Computes where the workers around a boss stand. SlotOf turns a running index into a layer and a
 * place in it, and CircleSpot or PolygonSpot turns that slot into a position. It keeps no state,
 * so the same index gives the same spot.
 */
#include "game/forest/BossSurroundLayout.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <numeric>

namespace tc::game {

std::optional<BossSurroundLayout::Slot> BossSurroundLayout::SlotOf(int index, int surroundCount) {
    if (index < 0 || index >= surroundCount)
        return std::nullopt;
    if (index < kFirstLayerSlots)
        return Slot{0, kFirstLayerSlots, SlotOrder(index, kFirstLayerSlots)};
    int rest = index - kFirstLayerSlots;
    int layer = 1;
    int n = kFirstLayerSlots;
    // Skips whole layers, doubling the size each time. Index 25 leaves 15, then 5 in layer 2 with
    // 20 slots, and SlotOrder(5, 20) makes that k = 3.
    while (rest >= n) {
        rest -= n;
        n *= 2;
        ++layer;
    }
    return Slot{layer, n, SlotOrder(rest, n)};
}

int BossSurroundLayout::SlotOrder(int j, int n) {
    if (j == 0)
        return 0;
    // Odd j steps forward from the start and even j steps back: with n = 10, j = 3 gives 2 and j =
    // 4 gives 8. For the even layer sizes used here each k comes up once.
    return j % 2 == 1 ? j / 2 + 1 : n - j / 2;
}

glm::vec3 BossSurroundLayout::CircleSpot(const Slot& slot, float radius, const glm::vec3& center) {
    const float pi = glm::pi<float>();
    const auto n = static_cast<float>(slot.n);
    // Higher layers start half a slot on, into the gaps of the layers inside them.
    const float start = slot.layer == 0 ? -pi / 2.f : -pi / 2.f + pi / n;
    const float angle = start - 2.f * pi * static_cast<float>(slot.k) / n;
    // The centre is added before scaling, so it counts in radii: an offset of 1 moves the spot by
    // one whole radius.
    return (glm::vec3(std::cos(angle), 0.f, std::sin(angle)) + center) * radius;
}

std::vector<float> BossSurroundLayout::EdgeLengths(const std::vector<glm::vec3>& corners) {
    std::vector<float> lengths;
    for (std::size_t e = 0; e < corners.size(); ++e)
        lengths.push_back(glm::distance(corners[e], corners[(e + 1) % corners.size()]));
    return lengths;
}

glm::vec3 BossSurroundLayout::PolygonSpot(const Slot& slot, const std::vector<glm::vec3>& corners) {
    if (corners.empty())
        return glm::vec3(0.f);
    const std::vector<float> lengths = EdgeLengths(corners);
    const float circumference = std::accumulate(lengths.begin(), lengths.end(), 0.f);
    const auto n = static_cast<float>(slot.n);
    const float start = slot.layer == 0 ? 0.f : circumference / n * 0.5f;
    float d = circumference * static_cast<float>(slot.k) / n + start;
    for (std::size_t e = 0; e < lengths.size(); ++e) {
        // Walks the edges until the remaining distance falls inside one. On a square with side 4,
        // k = 3 of 10 gives d = 4.8; edge 0 takes 4, and the spot lies 0.8 / 4 = 0.2 along edge 1.
        // An edge of length zero is skipped here too, so the division below never sees it.
        if (d >= lengths[e]) {
            d -= lengths[e];
            continue;
        }
        const glm::vec3& from = corners[e];
        const glm::vec3& to = corners[(e + 1) % corners.size()];
        return from + (to - from) * (d / lengths[e]);
    }
    // Only rounding can carry d past the last edge, which ends at corner 0.
    return corners.front();
}

} // namespace tc::game
