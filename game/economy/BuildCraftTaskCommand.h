#pragma once

#include "game/economy/CommandStatus.h"

#include <vector>

namespace tc::game {

class PlayerData;
struct DRAreaData;

// Building one task of the current craft area with wood: checks, then acts. The wood, the
// task's bit and, when it completes the area, the owed diamonds and the move to the next area
// are saved in one commit, so a kill leaves the old state or the new one.
class BuildCraftTaskCommand {
public:
    // What the build changed, for the craft screen's sequence.
    struct Result {
        // Position of the task in its area.
        int taskIndex = -1;
        bool areaComplete = false;
        // The completed area was the last one (its index and mask stay).
        bool finalArea = false;
        // The full mask of a completed area that was left for the next one, else -1.
        int completedMask = -1;
    };

    BuildCraftTaskCommand(PlayerData& player, const std::vector<DRAreaData>& areas, int taskId)
        : m_Player(player), m_Areas(areas), m_TaskId(taskId) {}

    // InvalidTarget for a task that is not offered in the current area now (another area's, a
    // built one, one beyond the open window, one without its row); then NotEnoughWood.
    CommandStatus Query() const;
    void Execute();
    const Result& GetResult() const { return m_Result; }

private:
    const DRAreaData* CurrentArea() const;

    PlayerData& m_Player;
    const std::vector<DRAreaData>& m_Areas;
    int m_TaskId;
    Result m_Result;
};

} // namespace tc::game
