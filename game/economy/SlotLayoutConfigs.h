#pragma once

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace tc::game {

// The nine board layouts, from 4 to 12 visible cells; each lists the cells per row, top row
// first. Layout index i shows 4 + i cells.
class SlotLayoutConfigs {
public:
    static constexpr int Count = 9;
    static constexpr int LastIndex = Count - 1;

    // The rows of a layout; the index is clamped into 0..LastIndex (saves from a bad build).
    static std::span<const int> Get(int index);
    // Cells the layout shows.
    static int VisibleCount(std::span<const int> config);
    // Local positions of the shown cells in index order: every row centred on x = 0, the rows
    // centred on y = 0 and running down from the top.
    static std::vector<glm::vec2> CellPositions(std::span<const int> config, float cellWidth,
                                                float cellHeight);
};

} // namespace tc::game
