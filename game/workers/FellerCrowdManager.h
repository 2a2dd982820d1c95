#pragma once

#include "engine/core/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/DRFeller.h"
#include "game/economy/BoostManager.h"
#include "game/economy/LevelUpType.h"
#include "game/economy/UpdateSpeedType.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tc {
class EventBus;
class Prefab;
class SceneObject;
} // namespace tc

namespace tc::game {

class EffectComponent;
class EffectItem;
class Feller;
class WorkerLevel;
class PlayerData;
class SkinComponent;
class SkinnedMeshRenderer;
class TreeManager;
struct DefaultConfig;
struct DRThemeData;

// Owns every worker of the running level: creates the initial crew, bought workers and the
// squad, ticks them every frame, changes their speed and look, counts who still works and who
// has left, and reports the end of work to the level controller. Also owns the boost manager and
// holds the prices of the three upgrades.
class FellerCrowdManager : public Component {
public:
    // With the A/B test on the upgrades stop at these levels whatever the theme.
    static constexpr int kSpeedLevelCap = 99;
    static constexpr int kCountLevelCap = 79;
    static constexpr int kCapacityLevelCap = 24;
    // The squad comes out within about this many frames.
    static constexpr int kSquadSpawnFrames = 30;

    FellerCrowdManager();
    ~FellerCrowdManager() override;

    // After the level controller, before the trees, trucks and camera.
    int ExecutionOrder() const override { return -4000; }

    // Once at start-up, before the first Actuate: keeps the level controller, its player data and
    // configuration, and creates the boost manager.
    void Initialize(WorkerLevel* gameManager, PlayerData* playerData, const DefaultConfig* config);
    // At the start of a level's play: sizes the crew and the spots, prices the upgrades and fires
    // the three level events. No worker exists yet.
    void Actuate();
    // Lets the initial crew and the squad come out.
    void StartSpawn();
    // Tears the level's crowd down; the boost manager, the skin flag and the squad row stay.
    void ResetState();
    // Counted pause: every pause needs its resume.
    void SetPause(bool pause);
    // The player's pause (Space): holds the crowd until taken back, whatever the screens'
    // pauses and resumes do meanwhile.
    void SetKeyPause(bool pause);
    bool IsKeyPaused() const { return m_KeyPause; }
    void UpdateSpeed(UpdateSpeedType updateType);
    void ChangeSkin(int skinID);
    void SpawnSquad();
    int CalculateSquadCount(const DRFeller& curSkin) const;
    // Carrying workers re-choose their truck (a new truck has come).
    void RefreshLoadTruck();
    void ReduceActiveFellerCount();
    void ReduceWokingFellerCount();

    // Upgrade prices: from `level` to `level` + 1, or -1 when there is no further level.
    BigInteger GetSpeedCost(int level) const;
    BigInteger GetCountCost(int level) const;
    BigInteger GetCapacityCost(int level) const;
    // Buy one level when it exists and the gold covers its price (LevelUpCommand); otherwise
    // nothing.
    void LevelUpSpeed();
    void LevelUpCount();
    void LevelUpCapacity();
    // The price of the upgrade's next level (CurrentSpeedCost, ...).
    BigInteger& CurrentCost(LevelUpType type);
    const BigInteger& CurrentCost(LevelUpType type) const;
    // A level was bought and saved: fires its event and shows it on the crew (a count level
    // queues one more worker).
    void OnLevelBought(LevelUpType type, int newLevel);

    // Speed added by the speed upgrade.
    float CurrentSpeed() const;
    tc::game::BoostManager* BoostManager() const { return m_BoostManager.get(); }
    PlayerData* GetPlayerData() const { return m_PlayerData; }

    const std::vector<std::unique_ptr<Feller>>& Fellers() const { return m_Fellers; }
    const std::vector<std::unique_ptr<Feller>>& FellerSquad() const { return m_FellerSquad; }
    int ActiveFellerCount() const { return m_ActiveFellerCount; }
    int WorkingFellerCount() const { return m_WorkingFellerCount; }
    int AvailableSpot() const { return m_AvailableSpot; }
    int InitRemain() const { return m_InitRemain; }
    int CachedCount() const { return m_CachedCount; }
    int CachedSquadCount() const { return m_CachedSquadCount; }
    int SquadSpawnCountPerFrame() const { return m_SquadSpawnCountPerFrame; }
    bool IsPaused() const { return m_Pause; }
    int PauseCounter() const { return m_PauseCounter; }
    bool IsActuated() const { return m_IsActuated; }
    bool IsSpawnStarted() const { return startSpawn; }
    // The squad row as last derived from a skin; nullptr before the first squad or skin change.
    const DRFeller* SquadData() const { return m_DRSquadData; }
    std::size_t CachedTimedBoostEffectCount() const { return m_CachedTimedBoostEffects.size(); }

    // The crowd step of one frame (Update calls it with the clock's frame times).
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

    // Set by the level set-up.
    TreeManager* treeManager = nullptr;
    // Seconds between two spawns of the same kind.
    float delay = 1.f;
    // All spawning stops (the boss has died).
    bool PauseSpawn = false;
    // The crew wears a newly chosen skin; new initial-crew workers show the change.
    bool ChangedSkin = false;
    BigInteger CurrentSpeedCost;
    BigInteger CurrentCountCost;
    BigInteger CurrentCapacityCost;

    void Load(const PrefabFields& fields) override;

protected:
    void Update() override;

private:
    Feller* SpawnWooderCutter(const glm::vec3& spawnPosition, int skinId, bool isSquadMember, float speed,
                              float speedMultiplier, int currentCapacityLevel);
    void AddTimedSpeedupEffect(Feller& feller);
    void ReleaseCachedTimedBoostEffect();
    void RefreshSquadData(const DRFeller& curSkin);
    static void ReplayceSkinnedMesh(SkinnedMeshRenderer& oldRenderer, const SkinnedMeshRenderer& newRenderer);
    glm::vec3 GetSquadSpawnOrigin() const;
    const DRFeller* CurrentSkinRow() const;
    const DRThemeData* CurrentTheme() const;
    BigInteger PriceOf(const std::vector<std::int64_t>& list, int level, int themeLimit, int fixedCap) const;
    bool EnableABTest() const;
    SkinComponent* Skins() const;
    EffectComponent* Effects() const;
    void FireLevelEvents();
    void SetCameraPause(bool pause);
    void ApplyPause();

    std::vector<std::unique_ptr<Feller>> m_Fellers;
    std::vector<std::unique_ptr<Feller>> m_FellerSquad;
    WorkerLevel* m_GameManager = nullptr;
    PlayerData* m_PlayerData = nullptr;
    const DefaultConfig* m_Config = nullptr;
    std::unique_ptr<DefaultConfig> m_OwnConfig;
    EventBus* m_Events = nullptr;
    std::shared_ptr<const Prefab> fellerRoot;
    int m_ActiveFellerCount = 0;
    int m_WorkingFellerCount = 0;
    int m_AvailableSpot = 0;
    bool m_Pause = false;
    int m_PauseCounter = 0;
    bool m_KeyPause = false;
    int m_CurrentBaseFellerCount = 0;
    int m_InitCount = 0;
    int m_InitRemain = 0;
    int m_CachedCount = 0;
    float m_ElapsedTimeSinceLastInitSpawn = 0.f;
    float m_ElapsedTimeSinceLastCachedSpawn = 0.f;
    bool startSpawn = false;
    int m_CachedSquadCount = 0;
    int m_SquadSpawnCountPerFrame = 0;
    std::unique_ptr<tc::game::BoostManager> m_BoostManager;
    Handle<SceneObject> m_LevelUpCountEffect;
    std::vector<EffectItem*> m_CachedTimedBoostEffects;
    DRFeller* m_DRSquadData = nullptr;
    bool m_IsActuated = false;
    bool m_DoubleCoinBoostAlreadyShowed = false;
};

} // namespace tc::game
