#include "game/level/GameManager.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerRuntimeData.h"

namespace tc::game {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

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

void GameManager::LoadData() {
    auto& context = Context();
    m_PlayerData = std::make_unique<PlayerData>(context.Prefs(), context.events, EnableABTest);
    m_PlayerData->Init();
    m_PlayerRuntimeData = std::make_unique<PlayerRuntimeData>(*m_PlayerData);
    m_PlayerRuntimeData->Init(DataManager::DrFellers());
}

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
