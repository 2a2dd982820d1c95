#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/CraftAreaRuntimeData.h"

#include <vector>

namespace tc {
class SpriteReferenceCollector;
}

namespace tc::game {

class PlayerData;
struct DRAreaData;

// What the craft screen, the build dialog, the area list and the area complete form ask of the
// craft manager and, through it, of the level. The craft manager is registered as the scene's
// service (scene.SetService<CraftFormFlow>) and the forms find it there.
class CraftFormFlow {
public:
    virtual ~CraftFormFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    // The row of the area whose scene is shown (it stays on a completed area until it is closed).
    virtual const DRAreaData* CurrentAreaData() = 0;
    // The full mask of an area that was just completed and left, once; -1 when none.
    virtual int TakeCachedCompleteProgress() = 0;
    virtual const SpriteReferenceCollector* CraftBuildSprites() = 0;
    // Built fraction of a mask over the shown area's tasks.
    virtual float CalculateAreaProgress(int rawProgress) = 0;
    virtual bool IsAllCraftAreaComplete() = 0;
    virtual bool IsFinalArea() = 0;
    virtual bool IsCurrentViewMode() = 0;
    virtual int CalculateCurrentAvailableTaskCount() = 0;
    virtual std::vector<CraftAreaRuntimeData>& AreaRuntimeDatas() = 0;
    virtual bool ShowCraftFormTutorial() = 0;

    // Whether the task can be built now, and why not.
    virtual CommandStatus QueryBuildTask(int taskId) = 0;
    // Builds the task and starts the craft screen's sequence; the query's answer.
    virtual CommandStatus TaskComplete(int taskId) = 0;
    // The area complete form paid: the area replays.
    virtual void AreaComplete() = 0;
    // The craft screen slid in with delivered wood: the truck comes.
    virtual void TruckEnter() = 0;
    virtual void ViewArea(int areaIndex) = 0;
    virtual void SetViewModeState(bool enableViewMode) = 0;
    virtual void SpawnCurrentArea() = 0;

    // The level under the craft screen.
    virtual bool IsGameOver() = 0;
    virtual void ContinueGame() = 0;
    // The craft camera and light.
    virtual void SetCraftViewEnabled(bool enabled) = 0;
    virtual void SetMainCameraEnabled(bool enabled) = 0;
    virtual void SetOfflineRewardLocked(bool locked) = 0;
};

} // namespace tc::game
