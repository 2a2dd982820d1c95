#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace tc::game {

// The spot rules of the boss's circle and polygon layouts. Spots come in layers of 10, 10, 20,
// 40, ... slots; each layer after the first sits in the gaps of the ones before it, and a layer
// fills alternately on both sides of its start.
class BossSurroundLayout {
public:
    static constexpr int kFirstLayerSlots = 10;

    struct Slot {
        int layer = 0; // ring number
        int n = 0;     // slots in the layer
        int k = 0;     // position around the layer, 0 .. n - 1
    };

    // The slot of spot `index`; none once `index` reaches `surroundCount` (or is negative).
    static std::optional<Slot> SlotOf(int index, int surroundCount);
    // Position in the layer of its j-th spot: 0, 1, n - 1, 2, n - 2, ...
    static int SlotOrder(int j, int n);
    // The circle spot relative to the boss: ((cos a, 0, sin a) + center) × radius.
    static glm::vec3 CircleSpot(const Slot& slot, float radius, const glm::vec3& center);
    // The point at the slot's share of the way round the closed polygon (corners in order).
    static glm::vec3 PolygonSpot(const Slot& slot, const std::vector<glm::vec3>& corners);
    // Edge e runs from corner e to corner e + 1, the last one back to corner 0.
    static std::vector<float> EdgeLengths(const std::vector<glm::vec3>& corners);
};

} // namespace tc::game
