/*
 * Forwards each request to the level controller or to one of its parts and keeps no state beyond
 * the controller reference. Camera, crowd and theme manager are looked up again on every call, so
 * nothing goes stale here, and a request for one that is null is dropped without a log.
 */
#include "game/level/GameManagerMergeFlow.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/level/GameManager.h"
#include "game/themes/ThemeManager.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

PlayerData* GameManagerMergeFlow::GetPlayerData() {
    return m_GameManager.GetPlayerData();
}

CharacterMergeManager* GameManagerMergeFlow::GetMergeManager() {
    return m_GameManager.GetCharacterMergeManager();
}

bool GameManagerMergeFlow::IsGameOver() {
    return m_GameManager.IsLevelOver();
}

void GameManagerMergeFlow::ContinueGame() {
    m_GameManager.ContinueGame();
}

void GameManagerMergeFlow::SetMainCameraEnabled(bool enabled) {
    if (Camera* camera = m_GameManager.GetMainCamera())
        camera->SetEnabled(enabled);
}

// Sets only the crowd's flag; ChangeAllWorkersSkin is the separate call that hands over a skin id.
void GameManagerMergeFlow::SetChangedSkin(bool changed) {
    if (FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager())
        crowd->ChangedSkin = changed;
}

void GameManagerMergeFlow::ChangeAllWorkersSkin(int skinId) {
    if (FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager())
        crowd->ChangeSkin(skinId);
}

void GameManagerMergeFlow::SetOfflineRewardLocked(bool locked) {
    if (ThemeManager* themes = m_GameManager.GetThemeManager())
        themes->SetLockOfflineReward(locked);
}

} // namespace tc::game
