#include "game/level/GameManagerMergeFlow.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/level/GameManager.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

PlayerData* GameManagerMergeFlow::GetPlayerData() {
    return m_GameManager.GetPlayerData();
}

CharacterMergeManager* GameManagerMergeFlow::GetMergeManager() {
    return m_GameManager.GetCharacterMergeManager();
}

bool GameManagerMergeFlow::IsGameOver() {
    return m_GameManager.IsGameOver;
}

void GameManagerMergeFlow::ContinueGame() {
    m_GameManager.ContinueGame();
}

void GameManagerMergeFlow::SetMainCameraEnabled(bool enabled) {
    if (m_GameManager.mainCamera)
        m_GameManager.mainCamera->SetEnabled(enabled);
}

void GameManagerMergeFlow::SetChangedSkin(bool changed) {
    if (m_GameManager.m_FellerCrowdManager)
        m_GameManager.m_FellerCrowdManager->ChangedSkin = changed;
}

void GameManagerMergeFlow::ChangeAllWorkersSkin(int skinId) {
    if (m_GameManager.m_FellerCrowdManager)
        m_GameManager.m_FellerCrowdManager->ChangeSkin(skinId);
}

} // namespace tc::game
