#pragma once

#include "game/ui/CraftDialogForm.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace tc {
class Prefab;
}

namespace tc::game {

class CraftBuildItem;
class CraftFormFlow;

// The build dialog: the current area's progress, its diamond reward, the wood, and at most two
// open tasks as rows. Each opening animates what changed since the last showing: the built row
// completes, the bar counts up, the other row moves up and the next task slides in.
class CraftBuildForm : public CraftDialogForm {
public:
    enum BindIndex : int {
        BtnClose,
        OldAnimWoodIcon,
        SliderAreaProgress,
        TransDialog,
        TransEventBlock,
        TransTaskContainer,
        TransWoodIcon,
        UtmpAreaDiamondReward,
        UtmpAreaProgress,
        UtmpWoodAdd,
        UtmpWoodAmount,
        BindCount
    };
    static constexpr float ITEM_CELL_HEIGHT = 159.f;
    static constexpr float ProgressCountSeconds = 0.3f;
    static constexpr int WoodPieceCount = 4;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshTask();
    void RefreshProgress(int percent);
    void SpawnNewTask();
    bool IsTaskExit(int taskId) const;
    void OnBuildButtonClickListener(CraftBuildItem& row);

    // The rows in use, top first.
    std::vector<CraftBuildItem*> RowsInUse() const;
    int TaskToComplete() const { return m_TaskToComplete; }
    bool IsEventBlockShown() const;
    bool IsSettled() const;
    glm::vec2 CloseButtonReferencePos() const;
    const std::string& ProgressText() const;
    static glm::vec3 RowPosition(int row);

protected:
    SceneObject* Dialog() const override { return BindObject(TransDialog); }

private:
    CraftFormFlow* Flow() const;
    void OnOpenComplete(int opening);
    CraftBuildItem* RowAt(int index);
    void FlyWood(CraftBuildItem& row);

    std::vector<CraftBuildItem*> m_CraftBuildItemsList;
    int m_TaskToComplete = -1;
    int m_TaskCountInUsed = 0;
    bool m_EnableSpawnTaskDelay = false;
    float m_TaskSpawndelayTimer = 0.f;
    float m_TaskSpawnDelay = 0.f;
    int m_FromProgress = 0;
    int m_ToProgress = 0;
    bool m_EnableProgressCount = false;
    float m_ProgressCountDuration = ProgressCountSeconds;
    float m_ProgressTimer = 0.f;
    std::shared_ptr<const Prefab> m_WoodPrefab;
    bool m_OpenDone = false;
};

} // namespace tc::game
