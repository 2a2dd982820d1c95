/*
 * Works out a craft area's progress from its bit mask: which tasks are built, how far the area is,
 * and which tasks come next. The functions hold no state; WithTask returns a new mask, which the
 * caller has to store. Counting, completion and the offered tasks all rest on IsTaskComplete, so
 * they read the bits the same way.
 */
#include "game/economy/CraftProgress.h"

#include "game/data/DRAreaData.h"
#include "game/data/DataManager.h"

#include <algorithm>

namespace tc::game {

namespace {
unsigned Bit(int taskIndex) {
    // The modulo keeps the shift below 32, because shifting a 32-bit value further is undefined.
    return 1u << (static_cast<unsigned>(taskIndex) % static_cast<unsigned>(CraftProgress::MaxTaskCount));
}
} // namespace

bool CraftProgress::IsTaskComplete(int rawProgress, int taskIndex) {
    // The sign test matters: cast to unsigned, -1 would select bit 31.
    return taskIndex >= 0 && (static_cast<unsigned>(rawProgress) & Bit(taskIndex)) != 0;
}

int CraftProgress::BuiltTaskCount(int rawProgress, int taskCount) {
    int built = 0;
    for (int i = 0; i < std::min(taskCount, MaxTaskCount); ++i)
        built += IsTaskComplete(rawProgress, i) ? 1 : 0;
    return built;
}

bool CraftProgress::IsAreaComplete(int rawProgress, int taskCount) {
    // The target is clamped like the count, so an area of 40 tasks is complete at 32 built.
    return BuiltTaskCount(rawProgress, taskCount) >= std::min(std::max(taskCount, 0), MaxTaskCount);
}

float CraftProgress::AreaProgress(int rawProgress, int taskCount) {
    if (taskCount <= 0)
        return 0.f;
    return static_cast<float>(BuiltTaskCount(rawProgress, taskCount)) / static_cast<float>(taskCount);
}

int CraftProgress::ProgressPercent(float progress) {
    // A small nudge keeps 0.29 × 100 (28.999…) at 29, while 2/3 stays 66.
    return static_cast<int>(progress * 100.f + 1e-4f);
}

int CraftProgress::WithTask(int rawProgress, int taskIndex) {
    return static_cast<int>(static_cast<unsigned>(rawProgress) | Bit(taskIndex));
}

int CraftProgress::FullMask(int taskCount) {
    unsigned mask = 0;
    for (int i = 0; i < std::min(taskCount, MaxTaskCount); ++i)
        mask |= Bit(i);
    return static_cast<int>(mask);
}

int CraftProgress::TaskWindow(int rawProgress) {
    return rawProgress > 2 ? 2 : 1;
}

std::vector<int> CraftProgress::OfferedTaskIndices(int rawProgress, int taskCount) {
    std::vector<int> offered;
    const int window = TaskWindow(rawProgress);
    // The window limits tasks found, not positions searched: mask 5 with four tasks offers 1 and
    // 3.
    for (int i = 0; i < std::min(taskCount, MaxTaskCount) && static_cast<int>(offered.size()) < window; ++i)
        if (!IsTaskComplete(rawProgress, i))
            offered.push_back(i);
    return offered;
}

int CraftProgress::CalculateAvailableTaskCount(int rawProgress, const DRAreaData& areaData,
                                               const BigInteger& spendableWood) {
    if (areaData.task_count <= 0)
        return 0;
    int count = 0;
    for (int i : OfferedTaskIndices(rawProgress, areaData.task_count)) {
        const DRCraftTaskData* task = DataManager::GetDrCraftTaskDataById(areaData.task_start_index + i);
        // Each cost is compared with the whole amount: with 10 wood, two tasks costing 8 both
        // count.
        if (task && BigInteger(task->wood_cost) <= spendableWood)
            ++count;
    }
    return count;
}

} // namespace tc::game
