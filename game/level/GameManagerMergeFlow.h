#pragma once

#include "game/ui/MergeFormFlow.h"

namespace tc::game {

class GameManager;

// The level controller's answers to the merge board. The controller owns it and registers it as
// the scene's MergeFormFlow while it lives; the board is the controller's one merge manager.
class GameManagerMergeFlow final : public MergeFormFlow {
public:
    explicit GameManagerMergeFlow(GameManager& gameManager) : m_GameManager(gameManager) {}

    PlayerData* GetPlayerData() override;
    CharacterMergeManager* GetMergeManager() override;
    bool IsGameOver() override;
    void ContinueGame() override;
    void SetMainCameraEnabled(bool enabled) override;
    void SetChangedSkin(bool changed) override;
    void ChangeAllWorkersSkin(int skinId) override;
    void SetOfflineRewardLocked(bool locked) override;

private:
    GameManager& m_GameManager;
};

} // namespace tc::game
