#pragma once

#include "engine/scene/Component.h"
#include "game/ui/MergeFormFlow.h"

#include <memory>

namespace tc {
class Scene;
}

namespace tc::game {

class GameManager;

// The level controller's answers to the merge board: a component beside the GameManager that
// registers itself as the scene's MergeFormFlow while it lives. The merge manager is the scene's
// CharacterMergeManager service; while the level controller does not provide one, this flow
// makes one over the controller's player data, registers it and ticks it every frame.
class GameManagerMergeFlow : public Component, public MergeFormFlow {
public:
    // The flow of the scene: its MergeFormFlow service, or one put beside GameEntry's level
    // controller on first use; nullptr when there is neither.
    static MergeFormFlow* Of(Scene& scene);
    static GameManagerMergeFlow* InstallOn(GameManager& gameManager);

    ~GameManagerMergeFlow() override;

    PlayerData* GetPlayerData() override;
    CharacterMergeManager* GetMergeManager() override;
    bool IsGameOver() override;
    void ContinueGame() override;
    void SetMainCameraEnabled(bool enabled) override;
    void SetChangedSkin(bool changed) override;
    void ChangeAllWorkersSkin(int skinId) override;
    void SetOfflineRewardLocked(bool locked) override;
    bool OfflineRewardLocked() const { return m_OfflineRewardLocked; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameManager* m_GameManager = nullptr;
    std::unique_ptr<CharacterMergeManager> m_OwnMergeManager;
    bool m_OfflineRewardLocked = false;
};

} // namespace tc::game
