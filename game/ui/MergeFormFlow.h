#pragma once

namespace tc::game {

class CharacterMergeManager;
class PlayerData;

// What the merge form asks of the level controller. The level controller registers one as the
// scene's service (scene.SetService<MergeFormFlow>), and the form finds it there.
class MergeFormFlow {
public:
    virtual ~MergeFormFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    virtual CharacterMergeManager* GetMergeManager() = 0;
    // Whether the level was finished (the start button then leads to the next level).
    virtual bool IsGameOver() = 0;
    // Resumes the paused level (the crowd walks again); after a finished level it starts the next.
    virtual void ContinueGame() = 0;
    // The main 3D camera: off while the board covers the level.
    virtual void SetMainCameraEnabled(bool enabled) = 0;
    // The crowd's "skin changed" flag, and the change of every worker to a skin id.
    virtual void SetChangedSkin(bool changed) = 0;
    virtual void ChangeAllWorkersSkin(int skinId) = 0;
    // The theme manager's lock of the offline reward.
    virtual void SetOfflineRewardLocked(bool locked) = 0;
};

} // namespace tc::game
