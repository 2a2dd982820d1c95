/*
 * Holds the row patterns of the merge board and turns a pattern into centred cell positions. Get
 * picks a pattern, and its span then feeds VisibleCount and CellPositions.
 */
#include "game/economy/SlotLayoutConfigs.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tc::game {

namespace {
const std::array<std::vector<int>, SlotLayoutConfigs::Count> kLayouts{{
    {2, 2},
    {3, 2},
    {3, 3},
    {3, 3, 1},
    {3, 3, 2},
    {3, 3, 3},
    {4, 4, 2},
    {4, 4, 3},
    {4, 4, 4},
}};
} // namespace

std::span<const int> SlotLayoutConfigs::Get(int index) {
    // An index of -1 gives the first layout and 12 the last. The span points into static storage,
    // so it stays valid after the call.
    return kLayouts[static_cast<std::size_t>(std::clamp(index, 0, LastIndex))];
}

int SlotLayoutConfigs::VisibleCount(std::span<const int> config) {
    return std::accumulate(config.begin(), config.end(), 0);
}

std::vector<glm::vec2> SlotLayoutConfigs::CellPositions(std::span<const int> config, float cellWidth,
                                                        float cellHeight) {
    std::vector<glm::vec2> positions;
    const float rows = static_cast<float>(config.size());
    for (std::size_t i = 0; i < config.size(); ++i) {
        const float count = static_cast<float>(config[i]);
        // For {3, 2} with cells of 100 by 100, the rows lie at y = 50 and -50.
        const float y = cellHeight * rows * 0.5f - cellHeight * 0.5f - cellHeight * static_cast<float>(i);
        for (int j = 0; j < config[i]; ++j) {
            // Each row is centred by its own count: with width 100, three cells get x = -100, 0,
            // 100 and two get -50, 50.
            const float x = cellWidth * static_cast<float>(j) - (cellWidth * count * 0.5f - cellWidth * 0.5f);
            positions.emplace_back(x, y);
        }
    }
    return positions;
}

} // namespace tc::game
