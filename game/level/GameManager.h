#pragma once

#include "engine/core/BigInteger.h"
#include "engine/core/ListenerHandle.h"
#include "engine/core/Routine.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"
#include "game/camera/CameraLevel.h"
#include "game/craft/CraftLevel.h"
#include "game/data/DRLevelData.h"
#include "game/data/DRThemeData.h"
#include "game/data/DefaultConfig.h"
#include "game/data/LevelData.h"
#include "game/forest/ForestLevel.h"
#include "game/level/LevelPreloader.h"
#include "game/themes/ThemeLevel.h"
#include "game/trucks/TruckLevel.h"
#include "game/ui/UIFormId.h"
#include "game/workers/WorkerLevel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tc {
class Camera;
class EngineContext;
class Light;
class Prefab;
} // namespace tc

namespace tc::game {

class BoostLevelLink;
class BossLevelLink;
class VideoTreeLink;
class BossTree;
class CameraFollow;
class CharacterMergeManager;
class CraftManager;
class LevelObserver;
class FellerCrowdManager;
class GameManagerHudFlow;
class GameManagerMergeFlow;
class GameManagerThemeFlow;
class PerlinCameraShake;
class PlayerData;
class PlayerRuntimeData;
class ThemeManager;
class TreeManager;
class Truck;

// The default text material; start-up may switch shader keywords on it.
struct FontMaterial {
    std::set<std::string> keywords;
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) > 0; }
};

// The level controller: owns the long-lived game objects, sets up each level, runs the
// per-frame work that has no better owner, ends levels and moves on to the next.
class GameManager : public FrameworkComponent,
                    public ForestLevel,
                    public CameraLevel,
                    public TruckLevel,
                    public WorkerLevel,
                    public ThemeLevel,
                    public CraftLevel {
public:
    // Forms and the next level are prepared ahead (under the loading cover, while a level is over).
    // Off only in the benchmark that measures the hitches it saves, for comparison in one run.
    static inline bool PrepareAhead = true;

    GameManager();
    ~GameManager() override;

    // The scene objects the controller drives, made when the main scene is built.
    struct SceneObjects {
        TreeManager* treeManager = nullptr;
        FellerCrowdManager* crowdManager = nullptr;
        CameraFollow* cameraFollow = nullptr;
        PerlinCameraShake* cameraShake = nullptr;
        Camera* mainCamera = nullptr;
        Light* mainLight = nullptr;
        Camera* craftCamera = nullptr;
        Light* craftLight = nullptr;
    };
    // Once, before the first frame; a missing object is logged as a wiring error.
    void SetSceneObjects(const SceneObjects& objects);

    FellerCrowdManager* GetFellerCrowdManager() const { return m_FellerCrowdManager; }
    TreeManager* GetTreeManager() const { return m_TreeManager; }
    const DefaultConfig& GetDefaultConfig() const { return defaultConfig; }
    Camera* GetMainCamera() const { return mainCamera; }
    // The current level asset and rows; nullptr while no level is loaded.
    const LevelData* CurrentLevelData() const { return levelData ? &*levelData : nullptr; }
    const DRLevelData* CurrentLevelRow() const { return CurrentConfigLevelData; }
    const DRThemeData* CurrentThemeRow() const { return CurrentDRThemeData; }
    bool HasWorkingFellers() const { return HasWokingFeller; }
    // Decided at start-up from the device model.
    bool LowEndDevice() const { return IsLowEndDevice; }
    void SetLowEndDevice(bool lowEnd) { IsLowEndDevice = lowEnd; }
    bool ABTestEnabled() const { return EnableABTest; }

    PlayerData* GetPlayerData() const { return m_PlayerData.get(); }
    PlayerRuntimeData* GetPlayerRuntimeData() const { return m_PlayerRuntimeData.get(); }
    CharacterMergeManager* GetCharacterMergeManager() const { return m_CharacterMergeManager.get(); }
    // The boss of a boss level, while it stands in the level.
    tc::game::BossTree* BossTree() const override { return m_BossTree.Get(); }
    ThemeManager* GetThemeManager() const { return m_ThemeManager.get(); }
    CraftManager* GetCraftManager() const { return m_CraftManager.get(); }
    Camera* GetCraftCamera() const { return craftCamera; }
    Light* GetCraftLight() const { return CraftLight; }
    bool IsShowCraftFormTutorial() const { return ShowCraftFormTutorial; }

    // Start-up (the init procedure, in this order).
    void CheckABTestState();
    void LoadData();
    bool ProcessInitLevel();
    void InitThemeManager();
    void InitCraftManager();
    void OpenBannerForm();
    void DoI9250Stuffs();

    // Level set-up and services.
    void StartGame();
    const AreaData* CurrentArea() const;
    glm::vec3 GetCameraTargetPos() const override;
    glm::vec3 GetFellerInitSpawnPos() const override;
    glm::vec3 GetFellerPurchaseSpawnPos() const override;
    Truck* GetTruck(int treeChunkIndex) const;
    const std::vector<Handle<Truck>>& Trucks() const override { return m_Trucks; }
    void SpawnTruck(int chunkIndex);
    void AddNewTruck(int index) override;
    void TruckLeave(int index) override;
    void LastTruckLeave() {}
    void SetTruckDoubleCoinEffectState(bool isActive);
    void EnterBossStage() override;
    void ShakeCamera();
    void PauseGame();
    void ResumeGame();
    // The player's pause (Space), apart from the screens' pauses.
    void SetKeyPause(bool pause);
    bool IsKeyPaused() const;
    // The big forms; each pauses the game only when it opened, and answers whether it did.
    bool ShowMergeForm(bool pause);
    bool ShowMapForm();
    bool ShowCraftForm();
    bool IsAllSkinUnlocked() const;
    int GlobalLevelIndex() const;
    std::int64_t GoldRewardPerWood() const { return m_GoldRewardPerWood; }
    // The level's gold divided by its normal trees, rounded up; 0 without trees.
    static std::int64_t GoldPerWood(std::int64_t goldReward, std::int64_t normalTreeCount);

    // Level completion.
    void JobDone() override { HasWokingFeller = false; }
    void GameOver() override;
    std::int64_t AddGoldBaseOnWoodCount(int woodCount) override;
    void AddBossGoldReward();
    void ShowIncreaseProgressEffect();
    void RefreshLevelProgress();
    void AddPendingWoodReward();
    void StartGameFinishRewardRoutine();
    void CheckToShowInterstitial();
    bool WillThemeComplete(const DRThemeData& theme) const;
    int IncreaseLevel(int level, const DRThemeData& theme, bool& themeComplete);
    void ChangeLevel(int levelIndex);
    void ChangeTheme(int themeIndex) override;
    void RefreshMapHint() override;
    void ContinueGame() override;
    void ResetGame();

    // What the trees read of the level and call back.
    const LevelData* ForestLevelData() const override { return levelData ? &*levelData : nullptr; }
    const DRLevelData* ForestLevelRow() const override { return CurrentConfigLevelData; }
    PlayerData* ForestPlayerData() const override { return m_PlayerData.get(); }
    void KeepUntilLevelReset(SceneObject* prop) override { PropsNeedsToBeDestory.emplace_back(prop); }

    // What the camera reads of the level.
    const LevelData* CameraLevelData() const override { return levelData ? &*levelData : nullptr; }

    // What the trucks read of the level.
    float TruckSpeed() const override { return defaultConfig.truckSpeed; }
    bool IsDoubleCoinBoosting() const override;

    // What the workers read of the level and call back.
    bool IsBossLevel() const override { return levelData && levelData->bossLevel; }
    bool IsLevelOver() const override { return IsGameOver; }
    void SetCameraPause(bool pause) override;
    void UnblockMainMenu() override;
    void ShowDoubleCoinBoost() override;
    BoostLevel* GetBoostLevel() override;

    // What the craft manager reads of the level and calls back.
    PlayerData* CraftPlayerData() const override { return m_PlayerData.get(); }
    Camera* CraftCamera() const override { return craftCamera; }
    const DRThemeData* CraftThemeRow() const override { return CurrentDRThemeData; }
    bool IsCraftFormTutorial() const override { return ShowCraftFormTutorial; }
    bool IsCraftLevelOver() const override { return IsGameOver; }
    void SetCraftViewEnabled(bool enabled) override;
    void SetMainCameraEnabled(bool enabled) override;
    void SetOfflineRewardLocked(bool locked) override;

    const FontMaterial& DefaultFontMaterial() const { return m_DefaultFontMaterial; }
    const BigInteger& CachedPendingWoodReward() const { return m_CachedPendingWoodReward; }
    bool CachedIsThemeComplete() const { return m_CachedIsThemeComplete; }
    float LastTimeOfInterstitial() const { return m_LastTimeOfInterstitial; }
    bool IsSlowMotion() const { return m_IsSlowMotion; }

    int ExecutionOrder() const override { return -5000; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    EngineContext& Context() const;
    // The optional outside watcher (the headless report); nullptr when none is installed.
    LevelObserver* Observer() const;
    Routine LevelRoutine();
    Routine GameFinishRewardRoutine();
    Routine OfflineCheckRoutine();
    // Under the loading cover, builds what the first merge board opening would otherwise load on
    // its frame: the form and the characters' sprites.
    Routine PrepareFormsRoutine();
    // Opens a form of the level flow; one that does not open is logged and play goes on.
    bool OpenFlowForm(UIFormId formId, const char* what);
    // The next level after 0.5 s, behind the transition form.
    void StartDelayedLevelChange();
    void SpawnEnviroment();
    void SpawnBoss();
    void InitCameraPos();
    void LoadCurrentLevel();
    // While a level is over, gets the one to come ready, a step a frame.
    void PreloadNextLevel();
    void CalculatePendingWoodReward();
    void RatingCheck();
    bool IsCraftUnlocked() const;
    bool IsThemeComplete() const;
    void UpdateSlowMotion();
    // Adds the whole seconds played since the last save to the statistics.
    void SavePlayTime();

    // Scene references (SetSceneObjects).
    DefaultConfig defaultConfig;
    FellerCrowdManager* m_FellerCrowdManager = nullptr;
    TreeManager* m_TreeManager = nullptr;
    CameraFollow* m_CameraFollow = nullptr;
    PerlinCameraShake* m_PerlinCameraShake = nullptr;
    Light* m_MainLight = nullptr;
    Camera* uiCamera = nullptr;
    Camera* mainCamera = nullptr;
    Camera* craftCamera = nullptr;
    Light* CraftLight = nullptr;

    // The current level.
    std::optional<LevelData> levelData;
    const DRLevelData* CurrentConfigLevelData = nullptr;
    const DRThemeData* CurrentDRThemeData = nullptr;
    std::vector<Handle<SceneObject>> PropsNeedsToBeDestory;
    bool IsGameOver = false;
    bool HasWokingFeller = false;
    bool IsLowEndDevice = false;
    bool ShowCraftFormTutorial = false;
    bool EnableABTest = false;

    std::unique_ptr<PlayerData> m_PlayerData;
    std::unique_ptr<PlayerRuntimeData> m_PlayerRuntimeData;
    std::unique_ptr<CharacterMergeManager> m_CharacterMergeManager;
    // The answers to the HUD and the merge board, the scene's HudLevelFlow and MergeFormFlow.
    std::unique_ptr<GameManagerHudFlow> m_HudFlow;
    std::unique_ptr<GameManagerMergeFlow> m_MergeFlow;
    std::unique_ptr<ThemeManager> m_ThemeManager;
    std::unique_ptr<CraftManager> m_CraftManager;
    // The answers to the map and the offline dialog, the scene's MapFormFlow and OfflineRewardFlow.
    std::unique_ptr<GameManagerThemeFlow> m_ThemeFlow;
    std::shared_ptr<const Prefab> m_TruckPrefab;
    std::vector<Handle<Truck>> m_Trucks;
    std::vector<Handle<SceneObject>> m_Envs;
    Handle<tc::game::BossTree> m_BossTree;
    std::unique_ptr<BossLevelLink> m_BossLevelLink;
    std::unique_ptr<BoostLevelLink> m_BoostLevelLink;
    std::unique_ptr<VideoTreeLink> m_VideoTreeLink;
    std::int64_t m_GoldRewardPerWood = 0;
    FontMaterial m_DefaultFontMaterial;
    bool m_MainMenuOpened = false;
    bool m_FormsPrepared = false;

    LevelPreloader m_Preloader;
    bool m_EnableChangeLevelDelay = false;
    float m_ChangeLevelDelayTimer = 0.f;
    static constexpr float kPlayTimeSavePeriod = 10.f;
    static constexpr float kMaxPlayFrameSeconds = 0.25f;
    float m_UnsavedPlaySeconds = 0.f;
    float m_LevelStartTime = 0.f;
    bool m_IsSlowMotion = false;
    bool m_IsSlowMotionDelay = false;
    float m_TimeOfSlotMotionStart = 0.f;
    float m_SlowMotionDelay = 0.3f;
    float m_SlowMotionDuration = 0.3f;

    bool m_CachedIsThemeComplete = false;
    BigInteger m_CachedPendingWoodReward;
    float m_LastTimeOfInterstitial = -600.f;
    ListenerHandle m_PauseListener;
    ListenerHandle m_QuitListener;
};

} // namespace tc::game
