#pragma once

#include "engine/scene/Handle.h"
#include "game/economy/LevelUpType.h"
#include "game/forest/TreeHandle.h"
#include "game/workers/FellerData.h"
#include "game/workers/IFellerAnimation.h"
#include "game/workers/IFellerState.h"
#include "game/workers/RunTargetType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tc {
class NavAgent;
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace tc

namespace tc::game {

class FellerCrowdManager;
class FellerReferenceCollector;
class WorkerLevel;
class TreeManager;
class Truck;
class WoodCarrier;
struct DRFeller;

// One worker of the crowd: a plain object around the worker's scene object, stepped by the
// crowd manager every frame. Its behaviour is a machine of seven states; its look goes through
// the animation driver.
class Feller {
public:
    // Distance (squared, x–z) at which a destination counts as reached.
    static constexpr float kNearDestinationSqr = 1.5f;
    // A walking fine-tuning step that gains less than this share of its stride for
    // kBlockedStepSeconds is held back by the edge of the walkable ground.
    static constexpr float kBlockedStepGain = 0.25f;
    static constexpr float kBlockedStepSeconds = 0.5f;
    // Gathered time between two velocity samples.
    static constexpr float kVelocitySampleInterval = 0.015f;
    // Share of a worker's damage that reaches the boss.
    static constexpr float kBossDamageFactor = 0.5f;

    // The only way to make a worker.
    static std::unique_ptr<Feller> Create(SceneObject* worker, FellerData data,
                                          std::unique_ptr<IFellerAnimation> animation,
                                          TreeManager* treeManager, WorkerLevel* gameManager,
                                          FellerReferenceCollector* referenceCollector);
    ~Feller();
    Feller(const Feller&) = delete;
    Feller& operator=(const Feller&) = delete;

    // The per-frame step: velocity sample, state, animation, fine-tuning.
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

    // Switches to the state of type T (exit the old, enter the new).
    template <typename T> void SetFellerState() { SetFellerState(std::type_index(typeid(T))); }
    void SetFellerState(std::type_index type);
    IFellerState* CurrentState() const { return m_CurrentFellerState; }
    template <typename T> bool IsInState() const { return dynamic_cast<T*>(m_CurrentFellerState) != nullptr; }

    // Agent top speed = (Speed + speed) × multiplier.
    void UpdateSpeed(float speed, float multiplier);
    void RefreshAttribute(const DRFeller& row, float speedMultiplier);
    void SetPause(bool pause);
    void PlayLevelUpEffect(LevelUpType type);
    void PlayChangeSkinEffect();

    // Helpers of the states.
    bool SearchForAvailableTree();
    void GoToPosition(const glm::vec3& pos);
    bool IsNearDestination() const;
    // True once the path has ended near the destination. A path that ends short of it (others
    // crowd the spot, or it lies off the walkable ground) is finished with a straight step, so a
    // worker never waits for ever; `standing` takes the step with the agent stopped, which lets
    // the worker leave the walkable ground. A walking step that the ground holds back (a cut
    // between the worker and its goal) is given up and the path planned again from there.
    bool ReachDestination(bool standing);
    Truck* GetNearestTruck() const;
    void RefreshLoadPoint();
    bool GoToNearestTruckHome();
    void GoHomeRelativeToBoss();
    bool TryToGoFightBoss();
    bool GoToCelebrate();
    bool IsBossDead() const;
    glm::quat FaceTargetTree() const;
    glm::quat FaceBoss() const;
    void SetFineTunningRotation(float angle, float speed);
    void SetFineTunningPosition(const glm::vec3& pos);
    void StopFineTunning();
    void AddWoodCount(int count, bool isVideoTree);
    void PickupWood();
    void UnloadWood();

    float Speed() const { return m_Data.Speed; }
    bool IsWoodFull() const { return m_Data.WoodCount >= m_Data.WoodCapacity + m_ExtraCapacity; }
    bool HasWoodCarried() const { return m_Data.WoodCount > 0; }
    int WoodCount() const { return m_Data.WoodCount; }
    const FellerData& Data() const { return m_Data; }
    float Damage() const { return m_Data.Damage; }
    // Measured over the last velocity sample; zero before two samples.
    glm::vec3 velocity() const;
    SceneObject* Object() const { return m_Object.Get(); }
    TreeManager* GetTreeManager() const { return m_TreeManager; }
    FellerCrowdManager* CrowdManager() const { return m_CrowdManager; }
    void SetCrowdManager(FellerCrowdManager* crowd) { m_CrowdManager = crowd; }
    float MaxSpeed() const;

    // The chop clip's hit: damage to the target tree, or to the boss once every tree has fallen.
    void OnHitEvent();

    std::unique_ptr<IFellerAnimation> Animation;
    tc::Transform* Transform = nullptr;
    glm::vec3 TargetPosition{0.f};
    // The tree being worked; its record (log, pick flag) outlives the tree's object.
    TreeHandle TargetTree;
    tc::NavAgent* NavAgent = nullptr;
    tc::game::WoodCarrier* WoodCarrier = nullptr;
    bool ShouldRefreshTargetTruck = false;
    RunTargetType CurrentRunTargetType = RunTargetType::None;
    bool CanFightBoss = false;
    int m_ExtraCapacity = 0;
    // The level controller, as a worker sees it.
    WorkerLevel* GameManager = nullptr;
    FellerReferenceCollector* ReferenceCollector = nullptr;
    bool StartFromTruck = true;
    bool IsSquadMember = false;
    bool forceGoHome = false;
    glm::quat CustomFaceBossRot{1.f, 0.f, 0.f, 0.f};
    Handle<Truck> CurrentTruck;
    Handle<Truck> HomeTruck;
    int carriedNormalTreeCount = 0;
    int CircleCount = 0;
    bool TunningPos = false;
    bool TunningRot = false;

private:
    Feller() = default;
    void SampleVelocity(float gathered);
    void StepFineTunning(float elapseSeconds);
    bool TrackWalkingStep(float distance, float stride, float elapseSeconds);
    ParticleSystem* PlayChildEffect(Handle<SceneObject>& cache, const char* name,
                                    const glm::vec3& localPosition);

    std::unordered_map<std::type_index, std::unique_ptr<IFellerState>> m_States;
    Handle<SceneObject> m_Object;
    FellerData m_Data;
    IFellerState* m_CurrentFellerState = nullptr;
    TreeManager* m_TreeManager = nullptr;
    FellerCrowdManager* m_CrowdManager = nullptr;
    float m_UpdateTimer = 0.f;
    float m_TargetAngle = 0.f;
    glm::vec3 m_TargetPos{0.f};
    float m_MoveSpeed = 2.f;
    float m_RotateSpeed = 10.f;
    std::int64_t m_PrevFrame = -1;
    glm::vec3 m_PrevPosition1{0.f};
    glm::vec3 m_PrevPosition2{0.f};
    float m_LastDeltaTime = 0.f;
    bool m_CachedAICanMove = true;
    // The walking step's distance to its goal before the last stride, negative before the first.
    float m_StepLastDistance = -1.f;
    float m_StepBlockedTime = 0.f;
    bool m_StepBlocked = false;
    Handle<SceneObject> m_LevelUpSpeedEffect;
    Handle<SceneObject> m_LevelUpCapacityEffect;
    Handle<SceneObject> m_ChangeSkinEffect;
};

} // namespace tc::game
