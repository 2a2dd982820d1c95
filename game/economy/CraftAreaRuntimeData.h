#pragma once

#include <cstdint>

namespace tc::game {

// What the area list shows of one craft area, recomputed by the craft manager.
struct CraftAreaRuntimeData {
    enum class AreaState : std::int32_t {
        // After the current area.
        Locked = 0,
        // The current area, not complete.
        InProgress = 1,
        // Before the current area, or the current one with every task built.
        Complete = 2,
    };

    int areaIndex = 0;
    AreaState areaState = AreaState::Locked;
    // Fraction of built tasks; set for the area in progress only.
    float progress = 0.f;
    // Set whenever the records are recomputed; the list clears it when it redraws the row.
    bool isDirty = true;
};

} // namespace tc::game
