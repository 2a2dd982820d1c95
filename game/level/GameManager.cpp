/*
 * Runs the levels of a scene, from wiring its services to changing to the next level. Awake
 * publishes the flow services and builds the merge board and craft manager, LoadData then adds the
 * objects that rest on the save, and StartGame launches a coroutine that builds the level over
 * several frames. That coroutine and the later truck and boss calls share the loaded level data,
 * the truck slots and the area index and boss-stage flag kept in the player data. Update ticks the
 * managers, times slow motion, collects play time and, once a level is over, prepares the next one
 * and counts down to the change.
 */
#include "game/level/GameManager.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UISystem.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/PerlinCameraShake.h"
#include "game/craft/CraftManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/data/FlurryId.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/entry/GameEntry.h"
#include "game/forest/BossTree.h"
#include "game/forest/TreeManager.h"
#include "game/forest/VideoTreeManager.h"
#include "game/level/BoostLevelLink.h"
#include "game/level/BossLevelLink.h"
#include "game/level/GameManagerHudFlow.h"
#include "game/level/GameManagerMergeFlow.h"
#include "game/level/GameManagerThemeFlow.h"
#include "game/level/LevelObserver.h"
#include "game/level/VideoTreeLink.h"
#include "game/platform/Platform.h"
#include "game/save/GameSettings.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/PlayerRuntimeData.h"
#include "game/save/SaveKey.h"
#include "game/themes/ThemeManager.h"
#include "game/trucks/Truck.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/workers/FellerCrowdManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>

namespace tc::game {

namespace {
constexpr glm::vec3 kNormalGravity{0.f, -9.81f, 0.f};
// Ten times the normal pull. It is set on entering or resuming the boss stage, and StartGame puts
// kNormalGravity back for the next level.
constexpr glm::vec3 kBossGravity{0.f, -98.1f, 0.f};
constexpr float kNormalFixedStep = 0.02f;
// The normal step times the slow time scale, 0.02 * 0.3 = 0.006, so physics still steps about 50
// times per real second and slow motion stays smooth. Change the three values together.
constexpr float kSlowFixedStep = 0.006f;
constexpr float kSlowTimeScale = 0.3f;
// Seconds of scaled time, since Update adds up DeltaTime.
constexpr float kChangeLevelDelay = 0.5f;
} // namespace

// The helpers only receive a reference to this object here. The scene, the player data and the
// level don't exist for them yet, so their constructors must not reach for any of these.
GameManager::GameManager()
    : m_HudFlow(std::make_unique<GameManagerHudFlow>(*this)),
      m_MergeFlow(std::make_unique<GameManagerMergeFlow>(*this)),
      m_ThemeFlow(std::make_unique<GameManagerThemeFlow>(*this)),
      m_BoostLevelLink(std::make_unique<BoostLevelLink>(*this)) {}
// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above provide.
GameManager::~GameManager() = default;

// Shares the level's gold among its trees, rounding up so that the shares never add up to less
// than the reward: 100 gold over 30 trees is (100 + 29) / 30 = 4 each, 120 in all. A level without
// normal trees gives 0 instead of dividing by zero.
std::int64_t GameManager::GoldPerWood(std::int64_t goldReward, std::int64_t normalTreeCount) {
    return normalTreeCount > 0 ? (goldReward + normalTreeCount - 1) / normalTreeCount : 0;
}

// Dereferenced without a test, so the EngineContext service must be registered in the scene before
// Awake runs.
EngineContext& GameManager::Context() const {
    return *GetScene().Service<EngineContext>();
}

// Takes plain pointers to objects that live in the scene. A missing one is logged by name but
// doesn't stop the game: the methods below test each pointer before using it, and the feature
// behind it is simply skipped.
void GameManager::SetSceneObjects(const SceneObjects& objects) {
    m_TreeManager = objects.treeManager;
    m_FellerCrowdManager = objects.crowdManager;
    m_CameraFollow = objects.cameraFollow;
    m_PerlinCameraShake = objects.cameraShake;
    mainCamera = objects.mainCamera;
    m_MainLight = objects.mainLight;
    craftCamera = objects.craftCamera;
    CraftLight = objects.craftLight;
    const std::pair<const void*, const char*> required[] = {
        {m_TreeManager, "TreeManager"},   {m_FellerCrowdManager, "FellerCrowdManager"},
        {m_CameraFollow, "CameraFollow"}, {m_PerlinCameraShake, "PerlinCameraShake"},
        {mainCamera, "main camera"},      {m_MainLight, "main light"},
        {craftCamera, "craft camera"},    {CraftLight, "craft light"}};
    for (const auto& [object, name] : required)
        if (!object)
            Log::Error("Wiring: the level controller was given no {}.", name);
}

// May be null when nobody registered an observer, so callers test the result.
LevelObserver* GameManager::Observer() const {
    return GetScene().Service<LevelObserver>();
}

void GameManager::Awake() {
    FrameworkComponent::Awake();
    GetScene().SetService<HudLevelFlow>(m_HudFlow.get());
    GetScene().SetService<MergeFormFlow>(m_MergeFlow.get());
    GetScene().SetService<MapFormFlow>(m_ThemeFlow.get());
    // The theme flow serves two interfaces, and each is registered under its own type. OnDestroy
    // has to withdraw both.
    GetScene().SetService<OfflineRewardFlow>(m_ThemeFlow.get());
    auto& context = Context();
    // The one merge board of the run, made before the first frame. It reads the configuration at
    // OnInit; its rules wait for the player data (LoadData).
    defaultConfig = DefaultConfig::Load(context.resources);
    m_CharacterMergeManager = std::make_unique<CharacterMergeManager>(context.events, &defaultConfig);
    m_CharacterMergeManager->OnInit();
    GetScene().SetService<CharacterMergeManager>(m_CharacterMergeManager.get());
    m_CraftManager = std::make_unique<CraftManager>(*this, GetScene());
    GetScene().SetService<CraftFormFlow>(m_CraftManager.get());
    // The pause and quit callbacks can fire before LoadData has run, hence the tests on the player
    // data and the theme manager. They capture this, so their handles are kept and released in
    // OnDestroy.
    m_PauseListener = context.OnPause([this](bool paused) {
        if (paused)
            SavePlayTime();
        if (paused && m_PlayerData)
            m_PlayerData->SaveMergeSlotPrice();
        if (m_ThemeManager)
            m_ThemeManager->OnApplicationPauseListener(paused);
    });
    // Also captures this. The listener is held by the platform layer, not by a handle here, so
    // OnDestroy replaces it with an empty one.
    Platform::SetVideoWatchedListener([this] {
        if (m_PlayerData)
            m_PlayerData->Stats().VideoWatched();
    });
    m_QuitListener = context.OnQuit([this] {
        SavePlayTime();
        if (m_PlayerData)
            m_PlayerData->SaveMergeSlotPrice();
        if (m_ThemeManager)
            m_ThemeManager->OnApplicationQuitListener();
    });
}

// Undoes Awake and StartGame. A flow service is withdrawn only while the scene still holds this
// object's own instance, so one that another object has registered since then stays in place.
void GameManager::OnDestroy() {
    Platform::SetVideoWatchedListener({});
    if (m_VideoTreeLink && GetScene().Service<VideoTreeFlow>() == m_VideoTreeLink.get())
        GetScene().SetService<VideoTreeFlow>(nullptr);
    if (m_CharacterMergeManager)
        GetScene().SetService<CharacterMergeManager>(nullptr);
    if (GetScene().Service<HudLevelFlow>() == m_HudFlow.get())
        GetScene().SetService<HudLevelFlow>(nullptr);
    if (GetScene().Service<MergeFormFlow>() == m_MergeFlow.get())
        GetScene().SetService<MergeFormFlow>(nullptr);
    if (GetScene().Service<MapFormFlow>() == m_ThemeFlow.get())
        GetScene().SetService<MapFormFlow>(nullptr);
    if (GetScene().Service<OfflineRewardFlow>() == m_ThemeFlow.get())
        GetScene().SetService<OfflineRewardFlow>(nullptr);
    if (m_CraftManager && GetScene().Service<CraftFormFlow>() == m_CraftManager.get())
        GetScene().SetService<CraftFormFlow>(nullptr);
    // Released before the members go, or a late pause or quit would call into a destroyed object.
    m_PauseListener.Reset();
    m_QuitListener.Reset();
    FrameworkComponent::OnDestroy();
}

void GameManager::Start() {
    PropsNeedsToBeDestory.clear();
    SetCraftViewEnabled(false);
}

// Must run before LoadData, which passes the flag to the PlayerData constructor.
void GameManager::CheckABTestState() {
    EnableABTest = Platform::GetABTestType() == 2;
}

// Needs Awake first: the merge board and the configuration used here are made there. The order
// inside matters too, as the runtime data, the merge board and the theme manager are each handed
// the player data, which has to be initialised by then.
void GameManager::LoadData() {
    auto& context = Context();
    m_PlayerData = std::make_unique<PlayerData>(context.Prefs(), context.events, EnableABTest);
    m_PlayerData->Init();
    m_PlayerRuntimeData = std::make_unique<PlayerRuntimeData>(*m_PlayerData);
    m_PlayerRuntimeData->Init(DataManager::DrFellers());
    m_CharacterMergeManager->SetPlayerData(*m_PlayerData, *m_PlayerRuntimeData);
    m_ThemeManager = std::make_unique<ThemeManager>(*m_PlayerData, defaultConfig, context.Prefs(),
                                                    context.wallClock, *this);
}

void GameManager::InitThemeManager() {
    if (!m_ThemeManager) {
        Log::Error("Wiring: the theme manager is started before the player data is loaded.");
        return;
    }
    // Stays null when the scene has no UI system; the theme manager is then started without
    // sprites.
    const SpriteReferenceCollector* sprites = nullptr;
    if (auto* ui = GetScene().Service<UISystem>())
        sprites = ui->Sprites().Collection("ThemeSprites");
    m_ThemeManager->Init(sprites);
}

void GameManager::InitCraftManager() {
    // The craft manager comes from Awake and the player data from LoadData. If either is absent
    // the call does nothing.
    if (!m_CraftManager || !m_PlayerData)
        return;
    const SpriteReferenceCollector* sprites = nullptr;
    if (auto* ui = GetScene().Service<UISystem>())
        sprites = ui->Sprites().Collection("CraftBuildSprites");
    m_CraftManager->Init(sprites);
}

void GameManager::SetCraftViewEnabled(bool enabled) {
    if (craftCamera)
        craftCamera->SetEnabled(enabled);
    if (CraftLight)
        CraftLight->SetEnabled(enabled);
}

void GameManager::SetMainCameraEnabled(bool enabled) {
    if (mainCamera)
        mainCamera->SetEnabled(enabled);
}

void GameManager::SetOfflineRewardLocked(bool locked) {
    if (m_ThemeManager)
        m_ThemeManager->SetLockOfflineReward(locked);
}

void GameManager::OpenBannerForm() {
    // A build without the banner strip does not ask for it, so start-up logs no failure.
    if (!UIExtension::HasUIFormAsset(Context().resources, UIFormId::BannerForm))
        return;
    OpenFlowForm(UIFormId::BannerForm, "The banner form");
}

void GameManager::DoI9250Stuffs() {
    m_DefaultFontMaterial.EnableKeyword("UNDERLAY_ON");
}

// Turns the level within the theme into an index into the whole level table: a theme starting at
// 10 with the player on its level 3 gives 13. Without a theme or player data it returns 0, which
// is also the index of the first level, so a 0 alone doesn't show that a level is loaded.
int GameManager::GlobalLevelIndex() const {
    if (!CurrentDRThemeData || !m_PlayerData)
        return 0;
    return CurrentDRThemeData->level_start_index + m_PlayerData->CurrentThemeLevel();
}

// Fills the theme row, the level row and the level data from the player's saved position. It needs
// the player data and reports failure only through the log and the members it leaves empty.
void GameManager::LoadCurrentLevel() {
    auto* themes = DataManager::DrThemeDataList();
    int theme = m_PlayerData->CurrentTheme();
    // Set before GlobalLevelIndex is called below, because that reads the start index from this
    // row.
    CurrentDRThemeData =
        themes && theme >= 0 && theme < static_cast<int>(themes->size()) ? &(*themes)[theme] : nullptr;
    if (!CurrentDRThemeData) {
        Log::Error("can't find theme {} in theme table.", theme);
        return;
    }
    auto* levels = DataManager::DRLevelDataList();
    int index = GlobalLevelIndex();
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) {
        Log::Error("can't find level {} in level table.", index);
        // Both are cleared so that LevelRoutine stops at its data check instead of building the
        // previous level again.
        CurrentConfigLevelData = nullptr;
        levelData.reset();
        return;
    }
    CurrentConfigLevelData = &(*levels)[index];
    // Data prepared for this very index is moved out of the preloader; otherwise it is loaded now,
    // within the frame.
    if (auto prepared = m_Preloader.TakeLevelData(index))
        levelData = std::move(prepared);
    else
        levelData = DataManager::LoadLevelData(Context().resources, *CurrentConfigLevelData);
}

// Called each frame once the level is over, and does one step of work per call. It looks the theme
// up from the saved position rather than using CurrentDRThemeData, which describes the finished
// level until LoadCurrentLevel runs again.
void GameManager::PreloadNextLevel() {
    auto* levels = DataManager::DRLevelDataList();
    auto* themes = DataManager::DrThemeDataList();
    int theme = m_PlayerData ? m_PlayerData->CurrentTheme() : -1;
    if (!levels || !themes || theme < 0 || theme >= static_cast<int>(themes->size()))
        return;
    const DRThemeData& themeRow = (*themes)[theme];
    int index = themeRow.level_start_index + m_PlayerData->CurrentThemeLevel();
    if (index < 0 || index >= static_cast<int>(levels->size()))
        return;
    // Begin runs only when the target differs. Calling it every frame would start the work over,
    // while a change of the saved theme or level does need a new start.
    if (!m_Preloader.Targets(index))
        m_Preloader.Begin(Context().resources, GetScene().Service<NavWorld>(), index, (*levels)[index],
                          themeRow.truck_asset_name);
    m_Preloader.Step();
}

// Entry point for a level. The video tree link and the form preparation are set up only once, the
// rest is done on every call.
void GameManager::StartGame() {
    if (!m_VideoTreeLink) {
        m_VideoTreeLink = std::make_unique<VideoTreeLink>(*this);
        GetScene().SetService<VideoTreeFlow>(m_VideoTreeLink.get());
    }
    if (m_TreeManager && m_TreeManager->VideoTreeManager())
        m_TreeManager->VideoTreeManager()->SetLevel(m_VideoTreeLink.get());
    m_LevelStartTime = Context().clock.Time();
    if (LevelObserver* observer = Observer())
        observer->OnLevelStarted(Context().clock.Time());
    // Undoes the boss gravity a previous level may have left behind.
    if (auto* physics = GetScene().Service<PhysicsWorld>())
        physics->SetGravity(kNormalGravity);
    StartRoutine(LevelRoutine());
    if (!m_FormsPrepared && PrepareAhead) {
        m_FormsPrepared = true;
        StartRoutine(PrepareFormsRoutine());
    }
}

// Loads the merge board's sprites and then its form on separate frames, so that the two costs
// don't fall together. The collection is requested only to have it loaded; the result is not used.
Routine GameManager::PrepareFormsRoutine() {
    // Not on the level's first frame, which loads the level.
    co_await NextFrame();
    if (auto* ui = GetScene().Service<UISystem>())
        ui->Sprites().Collection(CharacterMergeManager::SpriteCollection);
    co_await NextFrame();
    UIExtension::PrepareUIForm(GameEntry::UI, UIFormId::CharacterMergeForm);
}

// Builds the level in steps with waits between them: first the world, a frame later the menu,
// crowd and truck, and a second after that the camera is released. Code after a co_await runs in a
// later frame and can't assume that state read before it is unchanged.
Routine GameManager::LevelRoutine() {
    auto& context = Context();
    // Step 1.
    IsGameOver = false;
    HasWokingFeller = true;
    LoadCurrentLevel();
    // Ending here leaves the level unbuilt; everything below dereferences both pointers.
    if (!levelData || !CurrentConfigLevelData) {
        Log::Error("The level can't start without its data.");
        co_return;
    }
    int global = GlobalLevelIndex();
    std::string startMarker = Constant::SaveKey::Format(Constant::SaveKey::LevelStart, global);
    // The marker is kept per level, so replaying or resuming a level doesn't report its start
    // again. It is written for every level, but only indices below 50 are reported, counted from
    // 1: index 0 is sent as "1", index 49 as "50".
    if (!context.Prefs().HasKey(startMarker)) {
        context.Prefs().SetInt(startMarker, 1);
        if (global < 50)
            Platform::FlurryLogEventMap(FlurryId::LevelStart, std::to_string(global + 1));
    }
    auto n = static_cast<std::int64_t>(levelData->normalTreeSpawnDatas.size());
    m_GoldRewardPerWood = GoldPerWood(CurrentConfigLevelData->gold_reward, n);
    if (m_MainLight) {
        m_MainLight->GetTransform().SetEulerAngles(levelData->lightRotation);
        m_MainLight->SetColor(glm::vec3(levelData->lightColor));
        m_MainLight->SetIntensity(levelData->lightIntensity);
    }
    if (auto* nav = GetScene().Service<NavWorld>())
        nav->LoadAsset(context.resources, CurrentConfigLevelData->path_asset);
    SpawnEnviroment();
    if (m_TreeManager)
        m_TreeManager->SpawnTrees();
    if (levelData->bossLevel)
        SpawnBoss();
    // The saved area can only move back here. With area 2 saved and a MinAreaIndex of 1, the level
    // resumes in area 1. It follows SpawnTrees, and the truck, camera and feller positions below
    // are all chosen by this index.
    if (m_TreeManager)
        m_PlayerData->SetCurrentAreaIndex(
            std::min(m_TreeManager->MinAreaIndex(), m_PlayerData->CurrentAreaIndex()));
    if (m_CameraFollow) {
        m_CameraFollow->Initialize();
        m_CameraFollow->InitCameraPos();
        // Held still until the first truck has had its second to drive in. When the level resumes
        // in the boss stage it is not released at all, which matches EnterBossStage.
        m_CameraFollow->SetCanMove(false);
    }
    co_await NextFrame();

    // Step 2.
    if (!m_MainMenuOpened) {
        // Remembers success, not the attempt: if the menu fails to open, the next level tries
        // again. Once it is open, later levels reuse it and skip the offline check.
        m_MainMenuOpened = UIExtension::OpenUIForm(GameEntry::UI, UIFormId::MainMenuForm).has_value();
        StartRoutine(OfflineCheckRoutine());
    }
    if (auto* menu = MainMenuForm::Find(GameEntry::UI))
        menu->PrepareForLevel(context.Prefs());
    if (m_CharacterMergeManager)
        m_CharacterMergeManager->CalculateCurrentQuickBuyPrice();
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->Actuate();
    if (m_CameraFollow)
        m_CameraFollow->SetEnabled(true);
    // One empty slot per area, which also drops the handles of the previous level. SpawnTruck
    // relies on this size when it writes to a slot.
    m_Trucks.assign(levelData->areas.size(), Handle<Truck>());
    m_TruckPrefab =
        context.resources.LoadPrefab(AssetUtility::GetTruckAsset(CurrentDRThemeData->truck_asset_name));
    // Everything prepared is spawned or loaded by now.
    m_Preloader.Release();
    bool resumedInBossStage = false;
    // The boss-stage flag outlives the level run, so a level may start with it set. It is honoured
    // only when no trees are left to fell; otherwise the level starts the ordinary way.
    if (m_PlayerData->IsBossStageState()) {
        if (m_TreeManager && m_TreeManager->TotalTreeCount() < 1) {
            if (auto* physics = GetScene().Service<PhysicsWorld>())
                physics->SetGravity(kBossGravity);
            m_TreeManager->SetNoActiveTrees(true);
            if (LevelObserver* observer = Observer())
                observer->OnBossStageStarted(context.clock.Time());
            // No truck is spawned on this path, so there is no arrival to wait for and the crowd
            // starts at once.
            if (m_FellerCrowdManager)
                m_FellerCrowdManager->StartSpawn();
            InitCameraPos();
            resumedInBossStage = true;
        } else {
            // Left set, the camera and feller positions would be those of the boss stage while an
            // area is still being felled.
            m_PlayerData->SetIsBossStageState(false);
        }
    }
    if (!resumedInBossStage) {
        InitCameraPos();
        int area = m_PlayerData->CurrentAreaIndex();
        SpawnTruck(area);
        if (Truck* truck = GetTruck(area); truck && m_FellerCrowdManager) {
            FellerCrowdManager* crowd = m_FellerCrowdManager;
            // The crowd starts spawning when the truck has finished driving in. The callback holds
            // the crowd pointer itself and doesn't go through this object.
            truck->RegisterOnInitMoveEndLister([crowd] { crowd->StartSpawn(); });
        }
        co_await Seconds(1.0);
        // Step 3.
        if (m_CameraFollow)
            m_CameraFollow->SetCanMove(true);
    }
    // Reached on both paths, after the opening wait on the ordinary one.
    RatingCheck();
}

Routine GameManager::OfflineCheckRoutine() {
    co_await Seconds(1.0);
    if (m_ThemeManager)
        m_ThemeManager->CheckOfflineReward();
}

// Only two level indices carry a marker. For any other the marker is empty and nothing happens,
// and a player who has already rated is not asked again.
void GameManager::RatingCheck() {
    auto& prefs = Context().Prefs();
    if (prefs.HasKey(Constant::SaveKey::AlreadyRated))
        return;
    int global = GlobalLevelIndex();
    const std::string_view marker = global == 2   ? Constant::SaveKey::RateLevel3
                                    : global == 5 ? Constant::SaveKey::RateLevel5
                                                  : std::string_view{};
    // Without the rating prompt in this build the marker stays unwritten, so it still comes once.
    if (marker.empty() || prefs.HasKey(marker) ||
        !UIExtension::HasUIFormAsset(Context().resources, UIFormId::RateForm))
        return;
    // Written before the form is opened, so the prompt is tried once per marker even if it fails
    // to open.
    prefs.SetInt(marker, 1);
    OpenFlowForm(UIFormId::RateForm, "The rating prompt");
}

void GameManager::SpawnEnviroment() {
    m_Envs.clear();
    auto& resources = Context().resources;
    for (auto& entry : levelData->enviromentSpawnDatas) {
        auto prefab = resources.LoadPrefab(AssetUtility::GetEnviromentAsset(entry.name));
        // An entry whose prefab can't be loaded is skipped and the rest of the scenery still
        // appears.
        if (!prefab)
            continue;
        glm::quat rotation = Transform::FromEuler({0.f, entry.rotation, 0.f});
        m_Envs.emplace_back(GetScene().Instantiate(*prefab, entry.postion, rotation));
    }
}

// Places the level's boss at the start of the level, before its stage begins. Failing to load it
// leaves the level running without a boss.
void GameManager::SpawnBoss() {
    auto prefab = Context().resources.LoadPrefab(AssetUtility::GetBossAsset(levelData->bossTreePrefabName));
    if (!prefab)
        return;
    // The stored position is flat: its y is the world z. A bossPos of (3, 7) puts the boss at (3,
    // 0, 7).
    const glm::vec3 position(levelData->bossPos.x, 0.f, levelData->bossPos.y);
    SceneObject* object =
        GetScene().Instantiate(*prefab, position, Transform::FromEuler({0.f, levelData->bossRot, 0.f}));
    auto* boss = object->GetComponent<tc::game::BossTree>();
    if (!boss) {
        Log::Error("Boss '{}' has no BossTree component.", levelData->bossTreePrefabName);
        // Without the component the object could never take part in the level, so it is removed
        // instead of being left standing.
        GetScene().Destroy(object);
        return;
    }
    // Made for the first boss and reused by the bosses of later levels.
    if (!m_BossLevelLink)
        m_BossLevelLink = std::make_unique<BossLevelLink>(*this);
    m_BossTree = boss;
    boss->Initialize(m_BossLevelLink.get());
}

// Points into levelData, so the result must not be kept once LoadCurrentLevel replaces that data.
// Null when there is no level, no player data or the index is out of range.
const AreaData* GameManager::CurrentArea() const {
    if (!levelData || !m_PlayerData)
        return nullptr;
    int index = m_PlayerData->CurrentAreaIndex();
    if (index < 0 || index >= static_cast<int>(levelData->areas.size()))
        return nullptr;
    return &levelData->areas[index];
}

// During the boss stage the level's boss position wins over the area's, and without a current area
// the result is the origin. The two feller spawn positions below are chosen the same way.
glm::vec3 GameManager::GetCameraTargetPos() const {
    if (levelData && m_PlayerData && m_PlayerData->IsBossStageState())
        return levelData->bossCamPos;
    const AreaData* area = CurrentArea();
    return area ? area->cameraPos : glm::vec3(0.f);
}

glm::vec3 GameManager::GetFellerInitSpawnPos() const {
    if (levelData && m_PlayerData && m_PlayerData->IsBossStageState())
        return levelData->bossFellerInitSpawnPos;
    const AreaData* area = CurrentArea();
    return area ? area->fellerInitSpawnPos : glm::vec3(0.f);
}

glm::vec3 GameManager::GetFellerPurchaseSpawnPos() const {
    if (levelData && m_PlayerData && m_PlayerData->IsBossStageState())
        return levelData->bossFellerPurchaseSpawnPos;
    const AreaData* area = CurrentArea();
    return area ? area->fellerPurchaseSpawnPos : glm::vec3(0.f);
}

bool GameManager::IsDoubleCoinBoosting() const {
    return m_FellerCrowdManager && m_FellerCrowdManager->BoostManager() &&
           m_FellerCrowdManager->BoostManager()->IsDoublCoinBoosting();
}

void GameManager::SetCameraPause(bool pause) {
    if (m_CameraFollow)
        m_CameraFollow->SetPause(pause);
}

void GameManager::UnblockMainMenu() {
    if (auto* menu = MainMenuForm::Find(GameEntry::UI))
        menu->SetEventBlockState(false);
}

void GameManager::ShowDoubleCoinBoost() {
    if (auto* menu = MainMenuForm::Find(GameEntry::UI))
        menu->ShowDoubleCoinBoost();
}

BoostLevel* GameManager::GetBoostLevel() {
    return m_BoostLevelLink.get();
}

// Null for an index out of range and for an area whose truck hasn't been spawned, so callers must
// test it.
Truck* GameManager::GetTruck(int treeChunkIndex) const {
    if (treeChunkIndex < 0 || treeChunkIndex >= static_cast<int>(m_Trucks.size()))
        return nullptr;
    return m_Trucks[treeChunkIndex].Get();
}

// Creates the truck at the area's entry point and sends it to its parking place. It needs the
// slots and the prefab that LevelRoutine prepares; the range test against the areas also covers
// m_Trucks, which has the same size.
void GameManager::SpawnTruck(int chunkIndex) {
    if (!levelData || chunkIndex < 0 || chunkIndex >= static_cast<int>(levelData->areas.size()) ||
        !m_TruckPrefab)
        return;
    const AreaData& area = levelData->areas[chunkIndex];
    SceneObject* object =
        GetScene().Instantiate(*m_TruckPrefab, area.truckEnterPos, Transform::FromEuler({0.f, -90.f, 0.f}));
    Truck* truck = object->GetComponent<Truck>();
    if (!truck) {
        Log::Error("Truck template has no Truck component.");
        return;
    }
    truck->Initialize(area.truckTargetPos, area.truckEnterPos, this);
    m_Trucks[chunkIndex] = truck;
    // SetTruckDoubleCoinEffectState reaches only the trucks that exist when it is called, so one
    // arriving in the middle of a boost gets its effect here.
    if (m_FellerCrowdManager && m_FellerCrowdManager->BoostManager() &&
        m_FellerCrowdManager->BoostManager()->IsDoublCoinBoosting())
        truck->SetTruckDoubleCoinEffectState(true);
}

// The truck is put in its slot first, so that the crowd finds it there when told to refresh.
void GameManager::AddNewTruck(int index) {
    SpawnTruck(index);
    if (m_CameraFollow)
        m_CameraFollow->ForceToRecenter();
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->RefreshLoadTruck();
}

// GetTruck rejects a bad index, which makes the lookup in areas below valid as well. The slot
// keeps its handle after the truck has been sent off.
void GameManager::TruckLeave(int index) {
    Truck* truck = GetTruck(index);
    if (!truck || !levelData)
        return;
    truck->TruckLeave();
    truck->MoveToTarget(levelData->areas[index].truckLeavePos, false);
}

void GameManager::SetTruckDoubleCoinEffectState(bool isActive) {
    for (auto& truck : m_Trucks)
        if (truck)
            truck->SetTruckDoubleCoinEffectState(isActive);
}

// Does nothing on a level without a boss, after the level is over or when the stage is already
// running, so repeated calls are harmless. The flag it sets is what LevelRoutine checks to resume
// the stage.
void GameManager::EnterBossStage() {
    if (!levelData || !levelData->bossLevel || IsGameOver || m_PlayerData->IsBossStageState())
        return;
    if (auto* physics = GetScene().Service<PhysicsWorld>())
        physics->SetGravity(kBossGravity);
    m_PlayerData->SetIsBossStageState(true);
    if (LevelObserver* observer = Observer())
        observer->OnBossStageStarted(Context().clock.Time());
    if (m_CameraFollow) {
        m_CameraFollow->ForceToRecenter();
        m_CameraFollow->SetCanMove(false);
    }
}

void GameManager::InitCameraPos() {
    if (m_CameraFollow)
        m_CameraFollow->InitCameraPos();
}

// Starts the shake and only arms the slow motion, which UpdateSlowMotion then carries out. Calling
// it again while one is running restarts the timing from the delay.
void GameManager::ShakeCamera() {
    // A player who asked for reduced motion gets neither the shake nor the slow motion.
    if (GameSettings(Context().Prefs()).ReducedMotion())
        return;
    if (m_PerlinCameraShake)
        m_PerlinCameraShake->SetTrauma(1.f);
    m_IsSlowMotion = true;
    m_IsSlowMotionDelay = true;
    // Real time, because the slow motion changes the scaled clock it would otherwise be measured
    // with.
    m_TimeOfSlotMotionStart = Context().clock.RealtimeSinceStartup();
}

// Stops the crowd only. The clock keeps its time scale, so everything else goes on running.
void GameManager::PauseGame() {
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->SetPause(true);
}

void GameManager::ResumeGame() {
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->SetPause(false);
}

// A second pause, passed on separately from the one PauseGame and ResumeGame switch.
void GameManager::SetKeyPause(bool pause) {
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->SetKeyPause(pause);
}

bool GameManager::IsKeyPaused() const {
    return m_FellerCrowdManager && m_FellerCrowdManager->IsKeyPaused();
}

// Returns whether the form opened. The callers that pause do so only on true, so a form that
// failed to open doesn't leave the crowd standing still.
bool GameManager::OpenFlowForm(UIFormId formId, const char* what) {
    if (UIExtension::OpenUIForm(GameEntry::UI, formId))
        return true;
    Log::Warning("{} did not open; the game goes on without it.", what);
    return false;
}

bool GameManager::ShowMergeForm(bool pause) {
    bool opened = OpenFlowForm(UIFormId::CharacterMergeForm, "The merge board");
    if (opened && pause)
        PauseGame();
    return opened;
}

bool GameManager::ShowMapForm() {
    // The map draws the states as they are now (a resume may have changed the current one).
    if (m_ThemeManager)
        m_ThemeManager->RefreshThemeDataState(m_PlayerData->CurrentTheme());
    bool opened = OpenFlowForm(UIFormId::MapForm, "The map");
    if (opened)
        PauseGame();
    return opened;
}

bool GameManager::ShowCraftForm() {
    bool opened = OpenFlowForm(UIFormId::CraftForm, "The craft screen");
    if (opened)
        PauseGame();
    return opened;
}

bool GameManager::IsAllSkinUnlocked() const {
    return m_PlayerData && m_PlayerData->MaxUnlockedSkinLevel() == 29;
}

// Two phases measured from the same start in real time. With a delay of 0.5 s and a duration of 2
// s, time slows at 0.5 s and returns to normal at 2.5 s. The scale and the fixed step are always
// changed as a pair.
void GameManager::UpdateSlowMotion() {
    if (!m_IsSlowMotion)
        return;
    auto& clock = Context().clock;
    float elapsed = clock.RealtimeSinceStartup() - m_TimeOfSlotMotionStart;
    if (m_IsSlowMotionDelay) {
        if (elapsed >= m_SlowMotionDelay) {
            clock.SetTimeScale(kSlowTimeScale);
            clock.SetFixedDeltaTime(kSlowFixedStep);
            m_IsSlowMotionDelay = false;
        }
    } else if (elapsed >= m_SlowMotionDelay + m_SlowMotionDuration) {
        m_IsSlowMotion = false;
        clock.SetTimeScale(1.f);
        clock.SetFixedDeltaTime(kNormalFixedStep);
    }
}

// Moves whole seconds to the statistics and keeps the fraction: of 12.7 seconds, 12 are stored and
// 0.7 waits for the next save. Without player data nothing is taken, so time played before loading
// is still counted later.
void GameManager::SavePlayTime() {
    const int whole = static_cast<int>(m_UnsavedPlaySeconds);
    if (!m_PlayerData || whole <= 0)
        return;
    m_PlayerData->Stats().AddSecondsPlayed(whole);
    m_UnsavedPlaySeconds -= static_cast<float>(whole);
}

void GameManager::Update() {
    UpdateSlowMotion();
    // Play time on the real clock; a long frame (a stall, a debugger) counts as a short one.
    m_UnsavedPlaySeconds += std::min(Context().clock.UnscaledDeltaTime(), kMaxPlayFrameSeconds);
    // Saving at intervals limits what is lost if the game is killed without a pause or quit
    // callback.
    if (m_UnsavedPlaySeconds >= kPlayTimeSavePeriod)
        SavePlayTime();
    if (m_ThemeManager)
        m_ThemeManager->OnUpdate(Context().clock.DeltaTime(), Context().clock.UnscaledDeltaTime());
    if (m_CharacterMergeManager)
        m_CharacterMergeManager->OnUpdate(Context().clock.DeltaTime(), Context().clock.UnscaledDeltaTime());
    // Waits for the end of the level, so the loading work doesn't compete with play.
    if (IsGameOver && PrepareAhead)
        PreloadNextLevel();
    if (m_EnableChangeLevelDelay) {
        m_ChangeLevelDelayTimer += Context().clock.DeltaTime();
        if (m_ChangeLevelDelayTimer >= kChangeLevelDelay) {
            // Cleared before the call, so the change happens once and a delay armed again by
            // ChangeLevel isn't wiped out.
            m_EnableChangeLevelDelay = false;
            ChangeLevel(m_PlayerData->CurrentThemeLevel());
        }
    }
    if (m_CraftManager)
        m_CraftManager->OnUpdate(Context().clock.DeltaTime(), Context().clock.UnscaledDeltaTime());
}

} // namespace tc::game
