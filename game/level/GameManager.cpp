#include "game/level/GameManager.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/platform/Platform.h"

namespace tc::game {

EngineContext& GameManager::Context() const {
    return *GetScene().Service<EngineContext>();
}

void GameManager::Start() {
    PropsNeedsToBeDestory.clear();
    m_CraftLightOn = false;
}

void GameManager::Update() {}

void GameManager::CheckABTestState() {
    EnableABTest = Platform::GetABTestType() == 2;
}

void GameManager::LoadData() {}

bool GameManager::ProcessInitLevel() {
    return false;
}

void GameManager::InitThemeManager() {}

void GameManager::InitCraftManager() {}

void GameManager::OpenBannerForm() {}

void GameManager::StartGame() {
    Log::Info("GameManager StartGame");
}

void GameManager::DoI9250Stuffs() {
    m_DefaultFontMaterial.EnableKeyword("UNDERLAY_ON");
}

} // namespace tc::game
