/*
 * Runs one worker as a state machine: its state objects are built once and kept, and
 * SetFellerState swaps the current one. An update runs that state, then the animation, then the
 * fine-tuning step, so a goal set by a state is acted on in the same update. States steer through
 * the helpers here, which set a target and a path, report arrival, and register the worker with a
 * truck. Wood is counted at the pick and becomes gold and progress in UnloadWood, while hits
 * arrive separately from the model's animation callback.
 */
#include "game/workers/Feller.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/nav/NavAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/DRFeller.h"
#include "game/economy/BoostManager.h"
#include "game/feedback/DeliveryGoldPopup.h"
#include "game/forest/BossTree.h"
#include "game/forest/Tree.h"
#include "game/forest/TreeManager.h"
#include "game/forest/VideoTreeManager.h"
#include "game/save/PlayerData.h"
#include "game/trucks/Truck.h"
#include "game/trucks/WoodCarrier.h"
#include "game/workers/AnimationDectector.h"
#include "game/workers/BossFightState.h"
#include "game/workers/CelebrateState.h"
#include "game/workers/CollectState.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/FellerReferenceCollector.h"
#include "game/workers/GoHomeState.h"
#include "game/workers/IdleState.h"
#include "game/workers/RunState.h"
#include "game/workers/TransportState.h"
#include "game/workers/WorkerLevel.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {

// Where a delivery's gold appears: over the truck's load.
constexpr float kDeliveryGoldHeight = 3.2f;

float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign, so the result needs one correction at most: from 350 to 10 gives -340,
    // then +20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f)
        d -= 360.f;
    else if (d <= -180.f)
        d += 360.f;
    return d;
}

glm::quat LookTowards(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    d.y = 0.f;
    // Two points with the same x and z give no direction, so the identity rotation stands in for
    // it.
    if (glm::dot(d, d) < 1e-12f)
        return glm::quat(1.f, 0.f, 0.f, 0.f);
    return YawRotation(YawOf(d));
}

} // namespace

std::unique_ptr<Feller> Feller::Create(SceneObject* worker, FellerData data,
                                       std::unique_ptr<IFellerAnimation> animation, TreeManager* treeManager,
                                       WorkerLevel* gameManager,
                                       FellerReferenceCollector* referenceCollector) {
    std::unique_ptr<Feller> feller(new Feller());
    Feller& f = *feller;
    f.m_MoveSpeed = 2.f;
    f.m_RotateSpeed = 10.f;
    f.m_TreeManager = treeManager;
    f.GameManager = gameManager;
    f.m_Object = worker;
    f.Transform = &worker->GetTransform();
    f.Animation = std::move(animation);
    f.m_Data = data;
    f.NavAgent = worker->GetComponent<tc::NavAgent>();
    if (f.NavAgent)
        f.NavAgent->maxSpeed = f.Speed();
    else
        Log::Error("Worker '{}' has no navigation agent.", worker->Name());

    f.m_States[typeid(IdleState)] = std::make_unique<IdleState>();
    f.m_States[typeid(RunState)] = std::make_unique<RunState>();
    f.m_States[typeid(CollectState)] = std::make_unique<CollectState>();
    f.m_States[typeid(TransportState)] = std::make_unique<TransportState>();
    f.m_States[typeid(GoHomeState)] = std::make_unique<GoHomeState>();
    f.m_States[typeid(BossFightState)] = std::make_unique<BossFightState>();
    f.m_States[typeid(CelebrateState)] = std::make_unique<CelebrateState>();

    f.StartFromTruck = true;
    // Idle is entered before the wood carrier, the reference collector and the hit callback are
    // set, so its OnEnter must not rely on them. StartFromTruck is already true by then.
    f.m_CurrentFellerState = f.m_States[typeid(IdleState)].get();
    f.m_CurrentFellerState->OnEnter(f);

    f.WoodCarrier = worker->GetComponent<tc::game::WoodCarrier>();
    if (referenceCollector && referenceCollector->animationDectector) {
        // The callback holds a plain pointer to this worker, which is why the destructor has to
        // clear it.
        Feller* self = &f;
        referenceCollector->animationDectector->OnHitEvent = [self] {
            self->OnHitEvent();
        };
    }
    f.ReferenceCollector = referenceCollector;
    // Equal samples make the first measured movement start at the spawn point.
    f.m_PrevPosition1 = f.m_PrevPosition2 = f.Transform->Position();
    return feller;
}

Feller::~Feller() {
    // The model may outlive the worker in the skin pool; its hit listener must not.
    if (ReferenceCollector && m_Object.Alive() && ReferenceCollector->animationDectector)
        ReferenceCollector->animationDectector->OnHitEvent = nullptr;
}

// The old state exits before the new one enters, and asking for the current type restarts it.
// State objects stay alive, so a state may switch from its own OnUpdate, but the new state has
// been entered by the time the call returns. An unregistered type changes nothing.
void Feller::SetFellerState(std::type_index type) {
    auto it = m_States.find(type);
    if (it == m_States.end()) {
        Log::Error("Current state is invalid.");
        return;
    }
    if (m_CurrentFellerState)
        m_CurrentFellerState->OnExit(*this);
    m_CurrentFellerState = it->second.get();
    m_CurrentFellerState->OnEnter(*this);
}

void Feller::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    m_UpdateTimer += elapseSeconds;
    if (m_UpdateTimer > kVelocitySampleInterval) {
        SampleVelocity(m_UpdateTimer);
        m_UpdateTimer = 0.f;
    }
    if (m_CurrentFellerState)
        m_CurrentFellerState->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    if (Animation)
        Animation->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    StepFineTunning(elapseSeconds);
}

void Feller::SampleVelocity(float gathered) {
    m_LastDeltaTime = gathered;
    std::int64_t frame = m_Object.Alive() ? m_Object->GetScene().GetClock().FrameCount() : m_PrevFrame;
    // Two samples within one frame keep the older position; shifting then could make the
    // difference zero. The velocity is the distance between samples over the gathered time: 0.5
    // units in 0.1 s is 5 units per second.
    if (frame != m_PrevFrame)
        m_PrevPosition2 = m_PrevPosition1;
    m_PrevPosition1 = Transform->Position();
    m_PrevFrame = frame;
}

glm::vec3 Feller::velocity() const {
    if (m_LastDeltaTime > 0.000001f)
        return (m_PrevPosition1 - m_PrevPosition2) / m_LastDeltaTime;
    return glm::vec3(0.f);
}

// Moves and turns the worker directly, outside the agent's path. The position step scales with
// time, but the turn is in degrees per call: with a speed of 10, a turn of 25 takes steps of 10,
// 10 and 5.
void Feller::StepFineTunning(float elapseSeconds) {
    if (TunningPos) {
        glm::vec3 pos = Transform->Position();
        glm::vec3 to = m_TargetPos - pos;
        float distance = glm::length(to);
        float step = m_MoveSpeed * elapseSeconds;
        if (!TrackWalkingStep(distance, step, elapseSeconds)) {
            // A step that would overshoot lands on the target instead.
            pos = distance <= step || distance <= 0.f ? m_TargetPos : pos + to / distance * step;
            Transform->SetPosition(pos);
            glm::vec3 rest = m_TargetPos - pos;
            // The limit is squared: anything within 0.1 units counts as arrived.
            if (glm::dot(rest, rest) <= 0.01f)
                TunningPos = false;
        }
    }
    if (TunningRot) {
        float yaw = Transform->EulerAngles().y;
        float diff = DeltaAngle(yaw, m_TargetAngle);
        float turn = std::clamp(diff, -m_RotateSpeed, m_RotateSpeed);
        Transform->SetRotation(YawRotation(yaw + turn));
        if (std::abs(diff - turn) < 1.f)
            TunningRot = false;
    }
}

// While the agent walks, the crowd keeps the worker on the walkable ground: a step whose goal lies
// across an edge makes no headway there and would run for ever. True when the step gives up.
bool Feller::TrackWalkingStep(float distance, float stride, float elapseSeconds) {
    // With the agent stopped, no progress is tracked and the step runs to its goal.
    if (!NavAgent || !NavAgent->canMove || elapseSeconds <= 0.f)
        return false;
    // A negative last distance marks a new step, which is credited with a full stride. Afterwards,
    // going from 1.00 to 0.97 away gains 0.03, and that is measured against the stride.
    const float gained = m_StepLastDistance < 0.f ? stride : m_StepLastDistance - distance;
    m_StepLastDistance = distance;
    // Only poor steps in a row add up; one good step sets the time back to zero.
    m_StepBlockedTime = gained < kBlockedStepGain * stride ? m_StepBlockedTime + elapseSeconds : 0.f;
    if (m_StepBlockedTime < kBlockedStepSeconds)
        return false;
    TunningPos = false;
    // ReachDestination reads this flag and plans the path again.
    m_StepBlocked = true;
    return true;
}

float Feller::MaxSpeed() const {
    return NavAgent ? NavAgent->maxSpeed : 0.f;
}

void Feller::UpdateSpeed(float speed, float multiplier) {
    if (NavAgent)
        NavAgent->maxSpeed = (Speed() + speed) * multiplier;
}

void Feller::RefreshAttribute(const DRFeller& row, float speedMultiplier) {
    m_Data.RefreshAttribute(row);
    // The crowd's current speed bonus has to be passed in again, or a new row would reset the
    // agent to its base speed.
    UpdateSpeed(m_CrowdManager ? m_CrowdManager->CurrentSpeed() : 0.f, speedMultiplier);
}

void Feller::SetPause(bool pause) {
    if (Animation)
        Animation->SetPause(pause);
    if (!NavAgent)
        return;
    if (pause) {
        // Pause and resume must alternate: a second pause in a row would store the false set here,
        // and the resume would then leave the agent stopped.
        m_CachedAICanMove = NavAgent->canMove;
        NavAgent->canMove = false;
    } else {
        NavAgent->canMove = m_CachedAICanMove;
    }
}

// The effect is created under the worker on first use and kept in the caller's handle, so later
// calls replay the same object. It is created again if that object has gone. Returns null when the
// worker, the prefab or the particle system is missing.
ParticleSystem* Feller::PlayChildEffect(Handle<SceneObject>& cache, const char* name,
                                        const glm::vec3& localPosition) {
    if (!m_Object.Alive())
        return nullptr;
    if (!cache.Alive()) {
        Scene& scene = m_Object->GetScene();
        auto* resources = scene.Service<Resources>();
        auto prefab = resources ? resources->LoadPrefab(std::string("Effect/") + name) : nullptr;
        if (!prefab)
            return nullptr;
        SceneObject* effect = scene.Instantiate(*prefab, Transform);
        effect->GetTransform().SetLocalPosition(localPosition);
        cache = effect;
    }
    auto* particles = cache->GetComponentInChildren<ParticleSystem>();
    if (particles) {
        // Clearing first keeps particles of an earlier run from mixing with the new one.
        particles->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        particles->Play();
    }
    return particles;
}

void Feller::PlayLevelUpEffect(LevelUpType type) {
    switch (type) {
    case LevelUpType::Capacity:
        PlayChildEffect(m_LevelUpCapacityEffect, "fx_shengjili", {0.f, 0.1f, 0.f});
        break;
    case LevelUpType::Speed:
        PlayChildEffect(m_LevelUpSpeedEffect, "fx_shengjisu", {0.f, 0.1f, 0.f});
        break;
    case LevelUpType::Count:
        break;
    }
}

void Feller::PlayChangeSkinEffect() {
    PlayChildEffect(m_ChangeSkinEffect, "fx_huanren", {0.f, 5.47f, 0.f});
}

// --- helpers of the states ---

bool Feller::SearchForAvailableTree() {
    Tree* tree = nullptr;
    VideoTreeManager* video = m_TreeManager ? m_TreeManager->VideoTreeManager() : nullptr;
    // A waiting video tree comes before ordinary trees. Clearing the flag claims it for this
    // worker, so later searches skip it; if its handle turns out empty, the ordinary search below
    // still runs.
    if (video && video->IsVideoTreeAvailable) {
        tree = video->CurrentVideoTree.Get();
        video->IsVideoTreeAvailable = false;
    }
    if (!tree && m_TreeManager)
        tree = StartFromTruck ? m_TreeManager->GetNearestTreeOnZAxis()
                              : m_TreeManager->GetNearestTree(Transform->Position());
    if (!tree)
        return false;
    TargetTree = tree;
    TargetPosition = tree->GetTransform().Position();
    m_StepBlocked = false;
    if (NavAgent) {
        // The agent heads one unit short of the tree in Z, while TargetPosition stays on the tree
        // itself, and the arrival test measures to that.
        NavAgent->destination = TargetPosition - glm::vec3(0.f, 0.f, 1.f);
        NavAgent->SearchPath();
    }
    return true;
}

void Feller::GoToPosition(const glm::vec3& pos) {
    // OnHitEvent strikes the target tree first, so a leftover target would keep taking hits meant
    // for the boss.
    TargetTree.Reset();
    TargetPosition = pos;
    m_StepBlocked = false;
    if (NavAgent) {
        NavAgent->destination = pos;
        NavAgent->SearchPath();
    }
}

bool Feller::IsNearDestination() const {
    glm::vec3 d = Transform->Position() - TargetPosition;
    // Height is ignored, and the limit is a squared distance.
    return d.x * d.x + d.z * d.z < kNearDestinationSqr;
}

// Meant to be polled. When the path ends too far from the target, a fine-tuning step covers the
// rest, and the result stays false until the worker is near. With standing set, the agent is
// stopped for that step, so TrackWalkingStep cannot give it up as blocked.
bool Feller::ReachDestination(bool standing) {
    if (!NavAgent || !NavAgent->ReachedEndOfPath())
        return false;
    if (IsNearDestination())
        return true;
    if (m_StepBlocked) {
        // The path may have ended short on ground that has changed since: plan again from here.
        m_StepBlocked = false;
        NavAgent->SearchPath();
        return false;
    }
    if (!TunningPos) {
        if (standing)
            NavAgent->canMove = false;
        SetFineTunningPosition(NavAgent->destination);
    }
    return false;
}

// No distance is measured: the last truck in the list that has not left is chosen.
Truck* Feller::GetNearestTruck() const {
    if (!GameManager)
        return nullptr;
    const auto& trucks = GameManager->Trucks();
    // Testing before the decrement keeps the unsigned index from wrapping: three trucks are
    // visited as 2, 1, 0, and an empty list not at all.
    for (std::size_t i = trucks.size(); i-- > 0;) {
        Truck* truck = trucks[i].Get();
        if (truck && !truck->Leaved())
            return truck;
    }
    return nullptr;
}

void Feller::RefreshLoadPoint() {
    // The old truck's count is released before a new one is chosen, even if it is the same truck,
    // so the worker is never counted twice.
    if (Truck* old = CurrentTruck.Get())
        old->SetCurrentConnectedFellerCount(old->CurrentConnectedFellerCount() - 1);
    Truck* truck = GetNearestTruck();
    CurrentTruck = truck;
    if (!truck)
        return;
    truck->SetCurrentConnectedFellerCount(truck->CurrentConnectedFellerCount() + 1);
    GoToPosition(truck->GetLoadPosition(Transform->Position().z));
}

bool Feller::GoToNearestTruckHome() {
    Truck* truck = GetNearestTruck();
    // Going home does not add to the truck's count of connected workers, unlike RefreshLoadPoint.
    HomeTruck = truck;
    if (!truck)
        return false;
    GoToPosition(truck->GetHomePos());
    return true;
}

void Feller::GoHomeRelativeToBoss() {
    const BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    // Without a boss there is nothing to walk behind: step back from where the worker stands.
    const glm::vec3 origin = boss ? boss->GetTransform().Position() : Transform->Position();
    // A boss at z = 50 sends the worker to z = 30.
    GoToPosition(origin - glm::vec3(0.f, 0.f, 20.f));
}

bool Feller::TryToGoFightBoss() {
    BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    glm::vec3 spot(0.f);
    int layer = 0;
    // On success this call also fills the rotation that FaceBoss uses in Custom mode.
    if (!boss || !boss->GetTargetPos(spot, layer, &CustomFaceBossRot))
        return false;
    CircleCount = layer;
    GoToPosition(spot);
    return true;
}

bool Feller::GoToCelebrate() {
    const BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    // Workers without a boss layer do not walk; BossFightState then starts the celebration on the
    // spot.
    if (CircleCount <= 0 || !boss)
        return false;
    glm::vec3 away = Transform->Position() - boss->GetTransform().Position();
    away.y = 0.f;
    if (glm::dot(away, away) < 1e-6f)
        return false;
    away = glm::normalize(away);
    Transform->SetRotation(LookTowards(glm::vec3(0.f), away));
    // The layer number is the distance: a worker on layer 2 walks 2 units straight away from the
    // boss.
    GoToPosition(Transform->Position() + away * static_cast<float>(CircleCount));
    return true;
}

bool Feller::IsBossDead() const {
    const BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    // A missing boss counts as dead, so BossFightState ends instead of chopping on.
    return !boss || boss->IsDead();
}

glm::quat Feller::FaceTargetTree() const {
    return TargetTree.IsSet() ? LookTowards(Transform->Position(), TargetTree.Position())
                              : Transform->Rotation();
}

glm::quat Feller::FaceBoss() const {
    const BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    if (!boss)
        return Transform->Rotation();
    if (boss->SurroundMode() == BossSurroundMode::Custom)
        return CustomFaceBossRot;
    return LookTowards(Transform->Position(), boss->GetTransform().Position());
}

void Feller::SetFineTunningRotation(float angle, float speed) {
    m_TargetAngle = angle;
    m_RotateSpeed = speed;
    TunningRot = true;
}

void Feller::SetFineTunningPosition(const glm::vec3& pos) {
    m_TargetPos = pos;
    TunningPos = true;
    // Progress tracking starts afresh, so the last goal's distance and blocked time cannot stop
    // this step.
    m_StepLastDistance = -1.f;
    m_StepBlockedTime = 0.f;
}

void Feller::StopFineTunning() {
    TunningPos = false;
    TunningRot = false;
    m_StepBlocked = false;
}

void Feller::AddWoodCount(int count, bool isVideoTree) {
    if (isVideoTree)
        return;
    m_Data.WoodCount += count;
    // Adds one tree per call, whatever the wood count. UnloadWood turns this into player progress.
    carriedNormalTreeCount += 1;
}

void Feller::PickupWood() {
    if (SceneObject* wood = TargetTree.Wood(); wood && WoodCarrier)
        WoodCarrier->AddWood(wood);
}

void Feller::UnloadWood() {
    Truck* truck = CurrentTruck.Get();
    if (truck)
        truck->SetCurrentConnectedFellerCount(truck->CurrentConnectedFellerCount() - 1);
    float multiplier = m_CrowdManager && m_CrowdManager->BoostManager()
                           ? m_CrowdManager->BoostManager()->CoinRewardMultiplier
                           : 1.f;
    if (GameManager) {
        // The cast drops the fraction: 3 wood at a multiplier of 1.5 is paid as 4. Gold is added
        // even if the truck has gone; only the popup and the throw need it.
        std::int64_t gold = GameManager->AddGoldBaseOnWoodCount(
            static_cast<int>(multiplier * static_cast<float>(m_Data.WoodCount)));
        if (auto* popup = truck ? truck->GetScene().Service<DeliveryGoldPopup>() : nullptr)
            popup->Show(truck->GetTransform().Position() + glm::vec3(0.f, kDeliveryGoldHeight, 0.f), gold);
    }
    // Must follow the payment, which reads this count; otherwise the next delivery would pay for
    // the same wood again.
    m_Data.WoodCount = 0;
    if (WoodCarrier && truck)
        WoodCarrier->ThrowWoodToTarget(truck);
    CurrentTruck.Reset();
    // Progress moves on delivery, not when a tree falls.
    if (PlayerData* player = m_CrowdManager ? m_CrowdManager->GetPlayerData() : nullptr)
        player->SetNormalTreeProgress(player->NormalTreeProgress() + carriedNormalTreeCount);
    carriedNormalTreeCount = 0;
}

void Feller::OnHitEvent() {
    // A living target tree takes the whole hit, so the boss is struck only by workers without one.
    if (Tree* tree = TargetTree.Get()) {
        tree->ApplyDamage(m_Object.Get(), Damage());
        return;
    }
    // Hits on the boss land once every tree is down; until then they are dropped.
    BossTree* boss = GameManager ? GameManager->BossTree() : nullptr;
    if (boss && CanFightBoss && m_TreeManager && m_TreeManager->NoActiveTrees())
        boss->ApplyDamage(m_Object.Get(), Damage() * kBossDamageFactor);
}

} // namespace tc::game
