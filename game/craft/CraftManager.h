#pragma once

#include "engine/scene/Handle.h"
#include "game/craft/Schedule.h"
#include "game/economy/CraftAreaRuntimeData.h"
#include "game/ui/CraftFormFlow.h"

#include <glm/glm.hpp>

#include <vector>

namespace tc {
class Scene;
class SceneObject;
class SpriteReferenceCollector;
} // namespace tc

namespace tc::game {

class CraftArea;
class CraftForm;
class CraftLevel;
class Truck;
struct DRAreaData;

// Crafting: the area scenes shown by the craft camera, the progress figures the forms show, the
// build of a task, the area reward, the truck that delivers the pending wood, and the timed
// sequences of the craft screen, run one at a time by a schedule of delayed actions.
class CraftManager final : public CraftFormFlow {
public:
    // Render layer of the craft scenes, the road and the truck.
    static constexpr int CraftLayer = 14;
    // Where the truck and its woods move, in front of the craft camera.
    static constexpr float TruckDepth = 9.9f;
    static constexpr float TruckY = -203.26f;
    static constexpr float AreaDistance = 11.f;
    // Screens wider than 9:16 widen the scene.
    static constexpr float ReferenceAspect = 0.5625f;

    CraftManager(CraftLevel& level, Scene& scene);
    ~CraftManager() override;

    // After the theme manager: pays an area reward left from an earlier run, makes the tasks and
    // records, and spawns the current area.
    void Init(const SpriteReferenceCollector* craftBuildSprites);
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds);
    // Crafting is available: a later theme was bought, or four levels of the first are done.
    bool IsUnlocked() const;

    void SpawnCurrentArea() override;
    void SpawnViewArea(int areaIndex);
    void ViewArea(int areaIndex) override;
    void SetViewModeState(bool enableViewMode) override;

    float CalculateAreaProgress(int rawProgress) override;
    bool IsTaskComplete(int rawProgress, int taskIndex) const;
    bool IsCurrentAreaComplete() const;
    bool IsAllCraftAreaComplete() override;
    int CalculateAvailableTaskCount(int rawProgress, const DRAreaData* areaData) const;
    int CalculateCurrentAvailableTaskCount() override;
    void RefreshAreaRuntimeData();

    CommandStatus QueryBuildTask(int taskId) override;
    CommandStatus TaskComplete(int taskId) override;
    void AreaComplete() override;
    void TruckEnter() override;

    // CraftFormFlow.
    PlayerData* GetPlayerData() override;
    const DRAreaData* CurrentAreaData() override { return m_CurrentAreaData; }
    int TakeCachedCompleteProgress() override;
    const SpriteReferenceCollector* CraftBuildSprites() override { return m_CraftBuildSprites; }
    bool IsFinalArea() override { return m_IsFinalArea; }
    bool IsCurrentViewMode() override { return m_IsCurrentViewMode; }
    std::vector<CraftAreaRuntimeData>& AreaRuntimeDatas() override { return m_AreaRuntimeDatasList; }
    bool ShowCraftFormTutorial() override;
    bool IsGameOver() override;
    void ContinueGame() override;
    void SetCraftViewEnabled(bool enabled) override;
    void SetMainCameraEnabled(bool enabled) override;
    void SetOfflineRewardLocked(bool locked) override;

    CraftArea* CurrentCraftArea() const;
    CraftArea* ViewCraftArea() const;
    int CachedCompleteProgress() const { return m_CachedCompleteProgress; }
    bool IsScheduleRunning() const { return m_EnableNormalBuildSchedule; }
    float HalfScreenWidth() const { return m_HalfScreenWidth; }
    Truck* DeliveryTruck() const;

private:
    // The schedule's actions.
    void HideCraftFormUIButtons();
    void ShowCraftFormUIButtons();
    void PlayBuildAnimation();
    void ShowCraftBuildForm();
    void HideCraftBuildForm();
    void ShowAreaCompleteForm();
    void ResetArea();
    void PlayAreaAnimation();
    void ShowCloseButton();
    void PlayViewAreaAnimation();
    void PlayWoodFlyAnimation();
    void PlayWoodAmountCountAnimation();
    void PlayTruckLeaveAnimation();
    void DestoryRoadAndTruck();
    void ShowBuildButtonGuide();
    void DisableSchedule();
    void SpawnRoadAndTruck();

    void StartSequence();
    CraftForm* Form() const;
    const std::vector<DRAreaData>* Areas() const;
    const DRAreaData* AreaRow(int areaIndex) const;
    // Places "Area/{asset}" in front of the craft camera and initialises it.
    CraftArea* PlaceArea(int areaIndex);
    void DestroyArea(Handle<CraftArea>& area);

    CraftLevel& m_Level;
    Scene& m_Scene;
    const SpriteReferenceCollector* m_CraftBuildSprites = nullptr;
    const DRAreaData* m_CurrentAreaData = nullptr;
    Handle<CraftArea> m_CurrentCraftArea;
    Handle<CraftArea> m_ViewCraftArea;
    bool m_IsCurrentViewMode = false;
    std::vector<CraftAreaRuntimeData> m_AreaRuntimeDatasList;
    bool m_EnableNormalBuildSchedule = false;
    Schedule m_BuildSchedule;
    int m_BuildAnimatinToPlay = 0;
    int m_CachedCompleteProgress = -1;
    bool m_IsFinalArea = false;
    float m_HalfScreenWidth = 0.f;
    Handle<SceneObject> m_Truck;
    Handle<SceneObject> m_Road;

    ScheduleTask m_HideUIButtonsTask, m_PlayBuildAnimationTask, m_ShowUIButtonsTask, m_ShowCraftBuildFormTask,
        m_HideCraftBuildFormTask, m_ShowAreaCompleteFormTask, m_ResetAreaTask, m_PlayAreaBuildAnimationTask,
        m_ShowCloseAreaButtonTask, m_PlayViewAreaBuildAnimationTask, m_TruckWoodFlyTask,
        m_WoodAmountCountTask, m_TruckLeaveTask, m_DisableTruckAndRoadTask, m_ShowBuildButtonGuideTask,
        m_DisableBuildScheduleTask;
};

} // namespace tc::game
