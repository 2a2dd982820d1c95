#pragma once

#include "engine/core/BigInteger.h"

#include <vector>

namespace tc::game {

struct DRAreaData;

// The rules of a craft area's progress mask: bit i (i mod 32) set = task i built. The build
// dialog offers the unbuilt tasks in order, one at a time while the mask, read as an integer, is
// below 3 (the first two tasks come singly), two at a time from 3 on.
class CraftProgress {
public:
    static constexpr int MaxTaskCount = 32;

    static bool IsTaskComplete(int rawProgress, int taskIndex);
    // Set bits among 0 … taskCount - 1.
    static int BuiltTaskCount(int rawProgress, int taskCount);
    // Every bit of the area's tasks set; an area without tasks counts as complete.
    static bool IsAreaComplete(int rawProgress, int taskCount);
    // The built fraction (0 for an area without tasks).
    static float AreaProgress(int rawProgress, int taskCount);
    // Whole percent, truncated: 2 of 3 tasks is 66.
    static int ProgressPercent(float progress);
    // The mask with task i's bit set.
    static int WithTask(int rawProgress, int taskIndex);
    // The mask with every task of the area set.
    static int FullMask(int taskCount);
    // How many unbuilt tasks the build dialog offers at once.
    static int TaskWindow(int rawProgress);
    // The task indices the dialog offers now, in order (at most the window).
    static std::vector<int> OfferedTaskIndices(int rawProgress, int taskCount);
    // Of the offered tasks, how many the spendable wood covers. A task without its row is not
    // counted but still takes its place in the window.
    static int CalculateAvailableTaskCount(int rawProgress, const DRAreaData& areaData,
                                           const BigInteger& spendableWood);
};

} // namespace tc::game
