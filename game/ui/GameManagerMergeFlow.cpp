/*
 * Connects the merge board to the level controller and makes sure a merge manager exists.
 * GetMergeManager prefers the scene's service and otherwise builds one on first demand, which this
 * component then owns, ticks and unregisters. The remaining calls forward to the GameManager or
 * its crowd manager and do nothing when those are absent.
 */
#include "game/ui/GameManagerMergeFlow.h"

#include "engine/app/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/ui/MapFormFlow.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

// Returns the registered flow if there is one, and installs one only when GameEntry has a level
// controller.
MergeFormFlow* GameManagerMergeFlow::Of(Scene& scene) {
    if (auto* flow = scene.Service<MergeFormFlow>())
        return flow;
    return GameEntry::Game ? InstallOn(*GameEntry::Game) : nullptr;
}

GameManagerMergeFlow* GameManagerMergeFlow::InstallOn(GameManager& gameManager) {
    SceneObject& object = gameManager.GetObject();
    auto* flow = object.GetComponent<GameManagerMergeFlow>();
    if (!flow)
        flow = object.AddComponent<GameManagerMergeFlow>();
    return flow;
}

// Defaulted here, where CharacterMergeManager.h is included, because unique_ptr needs the complete
// type to delete it.
GameManagerMergeFlow::~GameManagerMergeFlow() = default;

void GameManagerMergeFlow::Awake() {
    m_GameManager = GetObject().GetComponent<GameManager>();
    GetScene().SetService<MergeFormFlow>(this);
}

void GameManagerMergeFlow::OnDestroy() {
    if (GetScene().Service<MergeFormFlow>() == this)
        GetScene().SetService<MergeFormFlow>(nullptr);
    // The service is withdrawn before the manager is destroyed, or the scene would keep a dangling
    // pointer. A manager registered by someone else is left in place.
    if (m_OwnMergeManager && GetScene().Service<CharacterMergeManager>() == m_OwnMergeManager.get())
        GetScene().SetService<CharacterMergeManager>(nullptr);
    m_OwnMergeManager.reset();
}

void GameManagerMergeFlow::Update() {
    // Only the manager made here is ticked; one that came from elsewhere is its provider's to
    // update.
    if (m_OwnMergeManager) {
        auto* context = GetScene().Service<EngineContext>();
        if (context)
            m_OwnMergeManager->OnUpdate(context->clock.DeltaTime(), context->clock.UnscaledDeltaTime());
    }
}

PlayerData* GameManagerMergeFlow::GetPlayerData() {
    return m_GameManager ? m_GameManager->GetPlayerData() : nullptr;
}

CharacterMergeManager* GameManagerMergeFlow::GetMergeManager() {
    if (auto* manager = GetScene().Service<CharacterMergeManager>())
        return manager;
    PlayerData* player = GetPlayerData();
    PlayerRuntimeData* runtime = m_GameManager ? m_GameManager->GetPlayerRuntimeData() : nullptr;
    auto* context = GetScene().Service<EngineContext>();
    // Nothing is stored on failure, so a later call tries again once the data exists. A non-null
    // runtime also proves m_GameManager is set, which the constructor call below depends on.
    if (!player || !runtime || !context)
        return nullptr;
    m_OwnMergeManager = std::make_unique<CharacterMergeManager>(*player, *runtime, context->events,
                                                                &m_GameManager->defaultConfig);
    // Initialised and priced before it is registered, so whoever finds it through the service sees
    // a ready manager.
    m_OwnMergeManager->OnInit();
    m_OwnMergeManager->CalculateCurrentQuickBuyPrice();
    GetScene().SetService<CharacterMergeManager>(m_OwnMergeManager.get());
    return m_OwnMergeManager.get();
}

// Without a controller the game counts as not over.
bool GameManagerMergeFlow::IsGameOver() {
    return m_GameManager && m_GameManager->IsGameOver;
}

void GameManagerMergeFlow::ContinueGame() {
    if (m_GameManager)
        m_GameManager->ContinueGame();
}

void GameManagerMergeFlow::SetMainCameraEnabled(bool enabled) {
    if (m_GameManager && m_GameManager->mainCamera)
        m_GameManager->mainCamera->SetEnabled(enabled);
}

// Only sets the crowd's flag; the skin itself is applied by ChangeAllWorkersSkin.
void GameManagerMergeFlow::SetChangedSkin(bool changed) {
    if (m_GameManager && m_GameManager->m_FellerCrowdManager)
        m_GameManager->m_FellerCrowdManager->ChangedSkin = changed;
}

void GameManagerMergeFlow::ChangeAllWorkersSkin(int skinId) {
    if (m_GameManager && m_GameManager->m_FellerCrowdManager)
        m_GameManager->m_FellerCrowdManager->ChangeSkin(skinId);
}

} // namespace tc::game

namespace tc::game {

// The flag is stored even when no map flow is registered, so OfflineRewardLocked answers either
// way.
void GameManagerMergeFlow::SetOfflineRewardLocked(bool locked) {
    m_OfflineRewardLocked = locked;
    if (auto* map = GetScene().Service<MapFormFlow>())
        map->SetOfflineRewardLocked(locked);
}

} // namespace tc::game
