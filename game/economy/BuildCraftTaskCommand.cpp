/*
 * Spends wood on one task of the current craft area and moves the player on when that task
 * completes the area. Query and Execute both work from the saved area index and progress mask, and
 * Execute repeats none of the checks, so it may run only right after Query returned Ok. GetResult
 * then tells the caller what changed, including the finished mask that the save no longer holds.
 */
#include "game/economy/BuildCraftTaskCommand.h"

#include "game/data/DRAreaData.h"
#include "game/data/DataManager.h"
#include "game/economy/CraftProgress.h"
#include "game/save/PlayerData.h"

#include <algorithm>

namespace tc::game {

// Null when the saved index does not fit the area table; Query turns that into InvalidTarget,
// while Execute dereferences it unchecked.
const DRAreaData* BuildCraftTaskCommand::CurrentArea() const {
    const int index = m_Player.CurrentCraftAreaIndex();
    if (index < 0 || index >= static_cast<int>(m_Areas.size()))
        return nullptr;
    return &m_Areas[static_cast<std::size_t>(index)];
}

CommandStatus BuildCraftTaskCommand::Query() const {
    const DRAreaData* area = CurrentArea();
    if (!area)
        return CommandStatus::InvalidTarget;
    // Task ids run on across areas, while the mask counts from 0 within one: with task_start_index
    // 10, id 12 is task 2. An id from an earlier area gives a negative index, which the search in
    // the offered list turns down.
    const int taskIndex = m_TaskId - area->task_start_index;
    const std::vector<int> offered =
        CraftProgress::OfferedTaskIndices(m_Player.CurrentCraftAreaProgress(), area->task_count);
    if (std::find(offered.begin(), offered.end(), taskIndex) == offered.end())
        return CommandStatus::InvalidTarget;
    const DRCraftTaskData* task = DataManager::GetDrCraftTaskDataById(m_TaskId);
    if (!task)
        return CommandStatus::InvalidTarget;
    if (m_Player.WoodAmount() < BigInteger(task->wood_cost))
        return CommandStatus::NotEnoughWood;
    return CommandStatus::Ok;
}

void BuildCraftTaskCommand::Execute() {
    const DRAreaData& area = *CurrentArea();
    const DRCraftTaskData& task = *DataManager::GetDrCraftTaskDataById(m_TaskId);
    const int areaIndex = m_Player.CurrentCraftAreaIndex();
    const int lastArea = static_cast<int>(m_Areas.size()) - 1;
    m_Result = {};
    m_Result.taskIndex = m_TaskId - area.task_start_index;
    // Held until the function returns, early returns included, so the writes below belong to one
    // commit.
    auto batch = m_Player.Batch();
    m_Player.AddWood(BigInteger(-task.wood_cost));
    const int mask = CraftProgress::WithTask(m_Player.CurrentCraftAreaProgress(), m_Result.taskIndex);
    m_Player.SetCurrentCraftAreaProgress(mask);
    if (!CraftProgress::IsAreaComplete(mask, area.task_count))
        return;
    m_Result.areaComplete = true;
    m_Player.Stats().AreaBuilt();
    // Added, not set: a reward still owed is never written over.
    m_Player.SetCachedAreaCompleteDiamond(m_Player.CachedAreaCompleteDiamond() +
                                          BigInteger(area.diamond_reward));
    // With 5 areas the last index is 4. Finishing that one returns before the index and mask are
    // touched, so there is no step to an area that does not exist.
    m_Result.finalArea = areaIndex >= lastArea;
    if (m_Result.finalArea)
        return;
    // Kept in the result because the saved progress is reset to 0 just below for the next area.
    m_Result.completedMask = mask;
    m_Player.SetCurrentCraftAreaIndex(areaIndex + 1);
    m_Player.SetCurrentCraftAreaProgress(0);
    m_Player.SetAreaViewHintCount(m_Player.AreaViewHintCount() + 1);
}

} // namespace tc::game
