/*
 * Turns counted demand for workers into running Feller objects and steps them until the level is
 * torn down. Three queues feed it: the initial crew, the bought workers and the squad. OnUpdate
 * drains them through SpawnWooderCutter, which dresses a worker, sets its speed and files it in
 * the crew list or the squad list. Initialize must come first, since it creates the boost manager
 * and loads the worker template; Actuate then fills the initial queue, and StartSpawn opens the
 * gate for crew and squad. Speed, skin and pause changes are pushed to workers already out, while
 * later ones read the current values as they spawn.
 */
#include "game/workers/FellerCrowdManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/framework/EventBus.h"
#include "engine/framework/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/AssetUtility.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/data/EffectId.h"
#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/EffectComponent.h"
#include "game/forest/BossTree.h"
#include "game/forest/TreeManager.h"
#include "game/forest/VideoTreeManager.h"
#include "game/save/PlayerData.h"
#include "game/trucks/WoodCarrier.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerReferenceCollector.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/SkinedMeshFellerAnimation.h"
#include "game/workers/SkinnedMeshRenderer.h"
#include "game/workers/TransportState.h"
#include "game/workers/WorkerLevel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {

// Where the count-upgrade effect waits out of sight between plays.
const glm::vec3 kParkedEffectPosition{0.f, 1000.f, 0.f};

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfToEven(float value) {
    // nearbyint follows the current floating-point rounding mode, which by default sends halves to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// A copy of a model subtree (names, poses, meshes) under the parent.
SceneObject* CopyModelObject(Scene& scene, const SceneObject& source, Transform* parent) {
    // The copy takes the source's local pose, so it sits under the new parent just as the source
    // sits under its own.
    SceneObject* copy = scene.CreateObject(source.Name(), parent);
    copy->SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    copy->GetTransform().SetLocalPosition(from.LocalPosition());
    copy->GetTransform().SetLocalRotation(from.LocalRotation());
    copy->GetTransform().SetLocalScale(from.LocalScale());
    // Besides name, layer and pose, only the mesh and its tint are carried over; other components
    // of the source are not copied.
    if (auto* renderer = source.GetComponent<MeshRenderer>()) {
        auto* mine = copy->AddComponent<MeshRenderer>(renderer->GetMesh());
        mine->SetTint(renderer->Tint());
    }
    for (Transform* child : from.Children())
        CopyModelObject(scene, child->Object(), &copy->GetTransform());
    return copy;
}

} // namespace

// Constructor and destructor are defined here rather than in the header because the unique_ptr
// members need the full types of Feller and DefaultConfig, which the header only declares.
FellerCrowdManager::FellerCrowdManager() = default;
FellerCrowdManager::~FellerCrowdManager() = default;

void FellerCrowdManager::Load(const PrefabFields& fields) {
    delay = fields.Value("delay", delay);
}

void FellerCrowdManager::Initialize(WorkerLevel* gameManager, PlayerData* playerData,
                                    const DefaultConfig* config) {
    m_GameManager = gameManager;
    m_PlayerData = playerData;
    // Without a configuration the manager makes its own default one. m_OwnConfig keeps it alive,
    // because m_Config is a plain pointer and owns nothing.
    if (!config) {
        m_OwnConfig = std::make_unique<DefaultConfig>();
        config = m_OwnConfig.get();
    }
    m_Config = config;
    if (!Skins())
        Log::Error("Wiring: the crowd has no SkinComponent (GameEntry::Skin); workers cannot be dressed.");
    Scene& scene = GetScene();
    m_Events = scene.Service<EventBus>();
    auto* resources = scene.Service<Resources>();
    // If the template does not load, start-up still goes on; every later spawn then logs an error
    // and yields no worker.
    fellerRoot = resources ? resources->LoadPrefab("Feller") : nullptr;
    m_Fellers.clear();
    m_FellerSquad.clear();

    m_BoostManager = std::make_unique<tc::game::BoostManager>();
    m_BoostManager->OnInit(m_GameManager ? m_GameManager->GetBoostLevel() : nullptr);
    m_CachedTimedBoostEffects.clear();

    if (auto prefab =
            resources ? resources->LoadPrefab(AssetUtility::GetEffectAsset("fx_churen")) : nullptr) {
        // One instance serves all purchases: it is parked high above the level here, then moved to
        // the spawn place and restarted each time a bought worker appears.
        SceneObject* effect = scene.Instantiate(*prefab, &GetTransform());
        effect->GetTransform().SetLocalPosition(kParkedEffectPosition);
        m_LevelUpCountEffect = effect;
    }
}

// The saved skin number is used as a position in the table, not as a row id. Callers pass the
// found row's id on to SpawnWooderCutter, which looks rows up by id. A number outside the table is
// logged and gives null, so callers need a fallback.
const DRFeller* FellerCrowdManager::CurrentSkinRow() const {
    const auto& rows = DataManager::DrFellers();
    int skin = m_PlayerData ? m_PlayerData->CurrentSkin() : 0;
    if (skin < 0 || skin >= static_cast<int>(rows.size())) {
        Log::Error("can't find skin level {} in feller table.", skin);
        return nullptr;
    }
    return rows[static_cast<std::size_t>(skin)];
}

// This is only the part added by upgrades: a gain of 0.1 per level at level 5 gives 0.5.
// Feller::UpdateSpeed adds it to the worker's own speed before multiplying. Without player data it
// is zero.
float FellerCrowdManager::CurrentSpeed() const {
    return m_Config && m_PlayerData
               ? m_Config->fellerLevelUpSpeed * static_cast<float>(m_PlayerData->SpeedLevel())
               : 0.f;
}

SkinComponent* FellerCrowdManager::Skins() const {
    return GameEntry::Skin;
}

EffectComponent* FellerCrowdManager::Effects() const {
    return GameEntry::Effect;
}

void FellerCrowdManager::Actuate() {
    m_IsActuated = true;
    const DRFeller* row = CurrentSkinRow();
    // m_CurrentBaseFellerCount remembers how many workers the skin itself brings, so that
    // ChangeSkin can later queue just the difference.
    m_InitCount = m_CurrentBaseFellerCount = row ? row->workers : 0;
    // treeManager must be set before this point, otherwise the trees add no spots and the initial
    // crew has nowhere to come out.
    m_AvailableSpot = treeManager ? treeManager->TotalTreeCount() : 0;
    // A boss level adds the boss's spots.
    if (m_GameManager && m_GameManager->IsBossLevel())
        if (const BossTree* boss = m_GameManager->BossTree())
            m_AvailableSpot += boss->SurroundCount();
    // The initial crew is the skin's workers plus one for each count level bought: 3 workers at
    // count level 4 make 7.
    m_InitRemain = (m_PlayerData ? m_PlayerData->CountLevel() : 0) + m_InitCount;
    // Both timers start full, so the first worker of each kind need not wait out the delay.
    m_ElapsedTimeSinceLastInitSpawn = delay;
    m_ElapsedTimeSinceLastCachedSpawn = delay;

    if (m_PlayerData) {
        CurrentSpeedCost = GetSpeedCost(m_PlayerData->SpeedLevel());
        CurrentCountCost = GetCountCost(m_PlayerData->CountLevel());
        CurrentCapacityCost = GetCapacityCost(m_PlayerData->CapacityLevel());
    }
    FireLevelEvents();
}

void FellerCrowdManager::FireLevelEvents() {
    if (!m_Events || !m_PlayerData)
        return;
    m_Events->Fire(this, SpeedLevelChangedEventArgs::Create(m_PlayerData->SpeedLevel()));
    m_Events->Fire(this, CountLevelChangedEventArgs::Create(m_PlayerData->CountLevel()));
    m_Events->Fire(this, CapacityLevelChangedEventArgs::Create(m_PlayerData->CapacityLevel()));
}

void FellerCrowdManager::StartSpawn() {
    startSpawn = true;
    if (m_BoostManager)
        m_BoostManager->Actuate();
    if (m_GameManager) {
        // The offer is made once in the life of this object: ResetState leaves the flag alone, so
        // later levels skip it.
        if (!m_DoubleCoinBoostAlreadyShowed)
            m_GameManager->ShowDoubleCoinBoost();
        m_GameManager->UnblockMainMenu();
    }
    m_DoubleCoinBoostAlreadyShowed = true;
}

void FellerCrowdManager::Update() {
    const Clock& clock = GetScene().GetClock();
    OnUpdate(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void FellerCrowdManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // A pause stops everything below, the spawn timers included, so no spawn time builds up while
    // the crowd is held.
    if (m_Pause || !m_IsActuated)
        return;
    if (treeManager)
        if (VideoTreeManager* video = treeManager->VideoTreeManager())
            video->OnUpdate(elapseSeconds, GetScene().GetClock().RealtimeSinceStartup());
    // Boosts are no longer stepped once the level is over, although the workers below still are.
    if (m_BoostManager && !(m_GameManager && m_GameManager->IsLevelOver()))
        m_BoostManager->OnUpdate(elapseSeconds, realElapseSeconds);

    // A worker may spawn another list entry only through this function, after the loops.
    for (std::size_t i = 0; i < m_FellerSquad.size(); ++i)
        m_FellerSquad[i]->OnUpdate(elapseSeconds, realElapseSeconds);
    for (std::size_t i = 0; i < m_Fellers.size(); ++i)
        m_Fellers[i]->OnUpdate(elapseSeconds, realElapseSeconds);

    // Only spawning stops here; workers already out have had their step above.
    if (PauseSpawn)
        return;

    if (startSpawn && m_CachedSquadCount >= 1 && m_DRSquadData) {
        // The minimum matters for the last batch: 45 members at 2 per frame take 22 full frames
        // and one more with a single member.
        int count = std::min(m_CachedSquadCount, m_SquadSpawnCountPerFrame);
        Random& random = GetScene().GetRandom();
        for (int i = 0; i < count; ++i) {
            glm::vec3 origin = GetSquadSpawnOrigin();
            // Each member is shifted by up to one unit along x and z, so that those of the same
            // frame do not all stand on one point.
            glm::vec3 place = origin + glm::vec3(random.Range(-1.f, 1.f), 0.f, random.Range(-1.f, 1.f));
            Feller* member = SpawnWooderCutter(place, Constant::Chatacter::SquadSkinId, true,
                                               m_DRSquadData->speed, 1.f, 0);
            // Counted down before the null check, so a spawn that fails uses up its place and the
            // queue still runs empty.
            m_CachedSquadCount -= 1;
            if (!member)
                continue;
            member->IsSquadMember = true;
        }
    }

    m_ElapsedTimeSinceLastInitSpawn += elapseSeconds;
    // The initial crew never grows past the number of spots around trees and boss. Only m_Fellers
    // is counted, so squad members take no spot here, while bought workers already out do.
    if (startSpawn && m_InitRemain >= 1 && static_cast<int>(m_Fellers.size()) < m_AvailableSpot) {
        if (m_ElapsedTimeSinceLastInitSpawn >= delay) {
            m_ElapsedTimeSinceLastInitSpawn = 0.f;
            const DRFeller* row = CurrentSkinRow();
            glm::vec3 at = m_GameManager ? m_GameManager->GetFellerInitSpawnPos() : glm::vec3(0.f);
            Feller* feller = SpawnWooderCutter(at, row ? row->id : 0, false, CurrentSpeed(),
                                               m_BoostManager->SpeedMultiplier,
                                               m_PlayerData ? m_PlayerData->CapacityLevel() : 0);
            if (feller && ChangedSkin)
                feller->PlayChangeSkinEffect();
            // The place is used up even when the spawn returned null, so a missing template is not
            // retried without end.
            m_InitRemain -= 1;
        } else {
            m_ElapsedTimeSinceLastInitSpawn += elapseSeconds;
        }
    }

    // Bought workers depend neither on startSpawn nor on the number of spots; a queued one comes
    // out as soon as its timer allows.
    if (m_CachedCount < 1)
        return;
    // The timer runs only while someone is queued, and it is tested before time is added. With a
    // delay of 1 and frames of 0.5, two updates fill it from zero and the third spawns. ChangeSkin
    // sets it to the full delay to skip this wait.
    if (m_ElapsedTimeSinceLastCachedSpawn < delay) {
        m_ElapsedTimeSinceLastCachedSpawn += elapseSeconds;
        return;
    }
    m_ElapsedTimeSinceLastCachedSpawn = 0.f;
    glm::vec3 p = m_GameManager ? m_GameManager->GetFellerPurchaseSpawnPos() : glm::vec3(0.f);
    if (SceneObject* effect = m_LevelUpCountEffect.Get()) {
        effect->GetTransform().SetPosition({p.x, 0.1f, p.z});
        if (auto* particles = effect->GetComponentInChildren<ParticleSystem>()) {
            // Clearing first makes the effect start afresh even if the particles of the previous
            // purchase are still in the air.
            particles->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
            particles->Play();
        }
    }
    const DRFeller* row = CurrentSkinRow();
    SpawnWooderCutter(p, row ? row->id : 0, false, CurrentSpeed(), m_BoostManager->SpeedMultiplier,
                      m_PlayerData ? m_PlayerData->CapacityLevel() : 0);
    m_CachedCount -= 1;
}

// Builds a worker in a fixed order: the template object, the skin model under it, the links
// between the two, then the Feller around them. Only a missing template stops it; a missing model,
// animator or table row is logged or tolerated and the worker still comes out. The returned
// pointer is borrowed, since the list owns the worker.
Feller* FellerCrowdManager::SpawnWooderCutter(const glm::vec3& spawnPosition, int skinId, bool isSquadMember,
                                              float speed, float speedMultiplier, int currentCapacityLevel) {
    if (!fellerRoot) {
        Log::Error("Can't spawn a worker: the worker template \"Feller\" is missing.");
        return nullptr;
    }
    Scene& scene = GetScene();
    SkinComponent* skins = Skins();
    SceneObject* model = skins ? skins->ShowSkin(skinId, false) : nullptr;
    SceneObject* root = scene.Instantiate(*fellerRoot, spawnPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    FellerReferenceCollector* collector = nullptr;
    Animator* animator = nullptr;
    if (model) {
        // The model is hung under the root and its pose cleared, so it moves with the worker and
        // keeps no offset from where it stood before.
        model->GetTransform().SetParent(&root->GetTransform(), false);
        model->GetTransform().SetLocalPosition(glm::vec3(0.f));
        model->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        collector = model->GetComponentInChildren<FellerReferenceCollector>(true);
        // Resolve runs before the collector's fields are read, here for the wood holder and later
        // by the Feller and ChangeSkin.
        if (collector)
            collector->Resolve();
        animator = model->GetComponentInChildren<Animator>(true);
    }
    auto* carrier = root->GetComponent<WoodCarrier>();
    if (carrier && collector && collector->woodHolderContiner)
        carrier->SetWoodHolderParent(collector->woodHolderContiner);
    if (!animator)
        Log::Error("Worker model of skin {} has no Animator component.", skinId);
    auto animation = std::make_unique<SkinedMeshFellerAnimation>(animator, 0.2f, 0.6f);

    const DRFeller* row = nullptr;
    if (const auto* dic = DataManager::DRFellerDic())
        row = dic->Find(skinId);
    if (!row)
        Log::Error("can't find {} in feller table.", skinId);
    // Without a row the worker gets default-constructed data instead of being dropped.
    FellerData data = row ? FellerData(*row) : FellerData();
    std::unique_ptr<Feller> feller =
        Feller::Create(root, data, std::move(animation), treeManager, m_GameManager, collector);
    feller->SetCrowdManager(this);
    feller->UpdateSpeed(speed, speedMultiplier);
    // A worker who comes out while a boost is running gets the same effect that UpdateSpeed gave
    // the others when the boost began.
    if (speedMultiplier > 1.f)
        AddTimedSpeedupEffect(*feller);
    // Each capacity level is worth one more log: a capacity of 3 at level 2 makes the worker full
    // at 5.
    feller->m_ExtraCapacity = currentCapacityLevel;
    // Both counters include squad members, so the level's end waits for them as well.
    // ReduceActiveFellerCount and ReduceWokingFellerCount take them down again.
    m_ActiveFellerCount += 1;
    m_WorkingFellerCount += 1;
    // Taken before the move empties the unique_ptr. The object itself stays where it is, so the
    // pointer holds until ResetState clears the lists.
    Feller* raw = feller.get();
    (isSquadMember ? m_FellerSquad : m_Fellers).push_back(std::move(feller));
    return raw;
}

glm::vec3 FellerCrowdManager::GetSquadSpawnOrigin() const {
    glm::vec3 p = m_GameManager ? m_GameManager->GetFellerPurchaseSpawnPos() : glm::vec3(0.f);
    return p - glm::vec3(2.f, 0.f, 0.f);
}

void FellerCrowdManager::AddTimedSpeedupEffect(Feller& feller) {
    EffectComponent* effects = Effects();
    if (!effects || !feller.Object())
        return;
    // The item is remembered because the effects are ended together, by
    // ReleaseCachedTimedBoostEffect, and not by the workers wearing them.
    if (EffectItem* item = effects->ShowEffect(EffectId::TimedSpeedUpEffectID, glm::vec3(0.f, 1.f, -0.3f),
                                               &feller.Object()->GetTransform()))
        m_CachedTimedBoostEffects.push_back(item);
}

void FellerCrowdManager::ReleaseCachedTimedBoostEffect() {
    if (EffectComponent* effects = Effects())
        for (EffectItem* item : m_CachedTimedBoostEffects)
            effects->HideEffect(item);
    m_CachedTimedBoostEffects.clear();
}

// The update type picks only the visual effect; the top speed is recomputed in every case. A
// worker of speed 2 with 0.5 from upgrades and a multiplier of 2 gets 5. The squad is left out, as
// its members run at a fixed multiplier of 1.
void FellerCrowdManager::UpdateSpeed(UpdateSpeedType updateType) {
    if (updateType == UpdateSpeedType::TimedBoostEnd)
        ReleaseCachedTimedBoostEffect();
    float multiplier = m_BoostManager ? m_BoostManager->SpeedMultiplier : 1.f;
    for (auto& feller : m_Fellers) {
        if (updateType == UpdateSpeedType::TimedBoostStart)
            AddTimedSpeedupEffect(*feller);
        else if (updateType == UpdateSpeedType::LevelUp)
            feller->PlayLevelUpEffect(LevelUpType::Speed);
        feller->UpdateSpeed(CurrentSpeed(), multiplier);
    }
}

// Derives the squad's values from the given skin and writes them into the row handed out by
// DataManager, not into a copy. Spawning and ChangeSkin read that row, so this must run before
// either uses it.
void FellerCrowdManager::RefreshSquadData(const DRFeller& curSkin) {
    if (!m_DRSquadData)
        m_DRSquadData = DataManager::SquadRow();
    if (!m_DRSquadData || !m_Config)
        return;
    m_DRSquadData->speed = curSkin.speed * m_Config->squadSpeedMultiplier;
    m_DRSquadData->workers = CalculateSquadCount(curSkin);
    // Halves go to the even number: a multiplier of 1.5 on a capacity of 3 gives 4.5, which
    // becomes 4.
    m_DRSquadData->capacity =
        RoundHalfToEven(m_Config->squadCapacityMultiplier * static_cast<float>(curSkin.capacity));
    m_DRSquadData->damage = curSkin.damage * m_Config->squadDamageMultiplier;
}

int FellerCrowdManager::CalculateSquadCount(const DRFeller& curSkin) const {
    if (!m_Config)
        return 0;
    int countLevel = m_PlayerData ? m_PlayerData->CountLevel() : 0;
    // Bought count levels weigh as much as the skin's own workers: level 4 plus 3 workers at a
    // multiplier of 0.5 gives 3.5, rounded to 4. The configured minimum then lifts results that
    // are too small.
    int n =
        RoundHalfToEven(m_Config->squadCountMultiplier * static_cast<float>(countLevel + curSkin.workers));
    return std::max(m_Config->squadMinCount, n);
}

void FellerCrowdManager::SpawnSquad() {
    const DRFeller* skin = CurrentSkinRow();
    if (skin)
        RefreshSquadData(*skin);
    if (!m_DRSquadData || !m_PlayerData)
        return;
    // A positive count in the player data means a squad is still outstanding, and that number
    // comes out again. Otherwise a full squad is sized from the row and recorded there.
    if (m_PlayerData->RemainSquadCount() <= 0) {
        m_CachedSquadCount = m_DRSquadData->workers;
        m_PlayerData->SetRemainSquadCount(m_CachedSquadCount);
    } else {
        m_CachedSquadCount = m_PlayerData->RemainSquadCount();
    }
    Log::Info("The squad comes out: {} members.", m_CachedSquadCount);
    // Division rounded up, so the squad fits into kSquadSpawnFrames frames and the batch is never
    // zero for a non-empty squad: 30 members give 1 per frame, 31 give 2. The members themselves
    // appear in OnUpdate, once StartSpawn has run.
    m_SquadSpawnCountPerFrame = (m_CachedSquadCount + kSquadSpawnFrames - 1) / kSquadSpawnFrames;
    glm::vec3 origin = GetSquadSpawnOrigin();
    if (EffectComponent* effects = Effects())
        effects->ShowEffect(EffectId::SquadSpawnEffectID, glm::vec3(origin.x, 0.1f, origin.z), nullptr);
}

// Puts a new skin's mesh on a worker while keeping the worker's own skeleton, so the animator goes
// on driving the same transforms. The new renderer's bones are used only for their names.
void FellerCrowdManager::ReplayceSkinnedMesh(SkinnedMeshRenderer& oldRenderer,
                                             const SkinnedMeshRenderer& newRenderer) {
    Transform* parent = oldRenderer.GetTransform().Parent();
    std::vector<Transform*> bones;
    if (parent) {
        std::vector<Transform*> below;
        // Gathers the whole subtree below the parent depth first; the parent itself is not a
        // candidate.
        auto collect = [&](auto& self, Transform* t) -> void {
            for (Transform* child : t->Children()) {
                below.push_back(child);
                self(self, child);
            }
        };
        collect(collect, parent);
        // The outer loop follows the new renderer's bones because a skinned mesh refers to its
        // bones by index. For the indices to line up, each bone name must occur exactly once below
        // the parent.
        for (Transform* bone : newRenderer.bones)
            for (Transform* t : below)
                if (t->Object().Name() == bone->Object().Name())
                    bones.push_back(t);
    }
    oldRenderer.bones = std::move(bones);
    oldRenderer.sharedMesh = newRenderer.sharedMesh;
    oldRenderer.sharedMaterial = newRenderer.sharedMaterial;
    // Applied last, when bones, mesh and material already belong together.
    oldRenderer.Apply();
}

void FellerCrowdManager::ChangeSkin(int skinID) {
    const DRFeller* row = DataManager::GetDrFellerByID(skinID);
    if (!row)
        return;
    SkinComponent* skins = Skins();
    // One model of the new skin is brought up purely as a source to copy from; it serves all
    // workers in the loop and is hidden again afterwards.
    SceneObject* model = skins ? skins->ShowSkin(skinID) : nullptr;
    FellerReferenceCollector* source =
        model ? model->GetComponentInChildren<FellerReferenceCollector>(true) : nullptr;
    if (source)
        source->Resolve();
    float multiplier = m_BoostManager ? m_BoostManager->SpeedMultiplier : 1.f;
    Scene& scene = GetScene();
    for (auto& feller : m_Fellers) {
        FellerReferenceCollector* mine = feller->ReferenceCollector;
        // Workers without a collector keep their old look but still get the new attributes and the
        // effect below.
        if (mine && source) {
            if (mine->skinnedMeshRenderer && source->skinnedMeshRenderer)
                ReplayceSkinnedMesh(*mine->skinnedMeshRenderer, *source->skinnedMeshRenderer);
            if (mine->axeContinaer && source->axeContinaer && source->axeContinaer->ChildCount() > 0) {
                if (mine->axeContinaer->ChildCount() > 0) {
                    SceneObject& old = mine->axeContinaer->GetChild(0)->Object();
                    // Detached before it is destroyed, so the container stops listing the old axe
                    // at once, whenever the destruction itself takes effect.
                    old.GetTransform().SetParent(nullptr, false);
                    scene.Destroy(&old);
                }
                // The axe is copied and not moved, because the next worker in the loop needs the
                // same source.
                CopyModelObject(scene, source->axeContinaer->GetChild(0)->Object(), mine->axeContinaer);
            }
        }
        feller->RefreshAttribute(*row, multiplier);
        feller->PlayChangeSkinEffect();
    }
    // The squad row is derived anew before the members read it in the loop below.
    RefreshSquadData(*row);
    if (m_DRSquadData)
        for (auto& member : m_FellerSquad)
            member->RefreshAttribute(*m_DRSquadData, 1.f);
    if (skins && model)
        skins->HideSkin(model);
    // A skin with more workers adds only the difference: from 3 to 5 queues 2, the first without
    // delay. A skin with fewer sends nobody away and leaves the base as it is. Queued workers take
    // their skin from CurrentSkinRow when they come out, not from skinID.
    if (row->workers > m_CurrentBaseFellerCount) {
        m_CachedCount += row->workers - m_CurrentBaseFellerCount;
        m_ElapsedTimeSinceLastCachedSpawn = delay;
        m_CurrentBaseFellerCount = row->workers;
    }
}

void FellerCrowdManager::RefreshLoadTruck() {
    for (auto* list : {&m_Fellers, &m_FellerSquad})
        for (auto& feller : *list)
            if (feller->IsInState<TransportState>())
                feller->ShouldRefreshTargetTruck = true;
}

void FellerCrowdManager::ReduceActiveFellerCount() {
    int before = m_ActiveFellerCount;
    m_ActiveFellerCount -= 1;
    // Tests the step from 1 to 0, so the call is made once and further reductions below zero do
    // not repeat it. On a boss level the last worker's leaving does not end the game here.
    if (before == 1 && m_GameManager && !m_GameManager->IsBossLevel())
        m_GameManager->GameOver();
}

void FellerCrowdManager::ReduceWokingFellerCount() {
    int before = m_WorkingFellerCount;
    m_WorkingFellerCount -= 1;
    // The same step from 1 to 0, but reported on boss levels too.
    if (before == 1 && m_GameManager)
        m_GameManager->JobDone();
}

void FellerCrowdManager::SetPause(bool pause) {
    // Held at zero, so a resume without a pause cannot cancel a later pause. Two pauses and one
    // resume leave the count at 1 and the crowd still held.
    m_PauseCounter = std::max(0, m_PauseCounter + (pause ? 1 : -1));
    ApplyPause();
}

void FellerCrowdManager::SetKeyPause(bool pause) {
    m_KeyPause = pause;
    ApplyPause();
}

void FellerCrowdManager::ApplyPause() {
    // The player's own pause holds apart from the screens' counted ones, so a screen's resume
    // never ends it.
    const bool pause = m_PauseCounter > 0 || m_KeyPause;
    // Workers and camera hear only real changes: a second pause, or a resume while the other kind
    // still holds, ends here.
    if (pause == m_Pause)
        return;
    m_Pause = pause;
    for (auto& feller : m_Fellers)
        feller->SetPause(pause);
    for (auto& member : m_FellerSquad)
        member->SetPause(pause);
    SetCameraPause(pause);
}

void FellerCrowdManager::SetCameraPause(bool pause) {
    if (m_GameManager)
        m_GameManager->SetCameraPause(pause);
}

// The lists, queues, counters and pause flags all go back to empty, so that Actuate can start the
// next level from nothing. Clearing m_IsActuated keeps OnUpdate idle until then.
void FellerCrowdManager::ResetState() {
    m_IsActuated = false;
    m_ActiveFellerCount = 0;
    m_WorkingFellerCount = 0;
    m_AvailableSpot = 0;
    m_Pause = false;
    m_PauseCounter = 0;
    m_KeyPause = false;
    m_CurrentBaseFellerCount = 0;
    PauseSpawn = false;
    m_CachedSquadCount = 0;
    m_SquadSpawnCountPerFrame = 0;
    m_InitCount = 0;
    m_InitRemain = 0;
    m_CachedCount = 0;
    m_ElapsedTimeSinceLastInitSpawn = 0.f;
    m_ElapsedTimeSinceLastCachedSpawn = 0.f;
    startSpawn = false;
    Scene& scene = GetScene();
    for (auto* list : {&m_Fellers, &m_FellerSquad}) {
        // A Feller holds its scene object only through a handle, so the object is destroyed here
        // explicitly, before clearing the list deletes the Feller. Pointers to workers kept
        // elsewhere end with it.
        for (auto& feller : *list)
            if (SceneObject* object = feller->Object())
                scene.Destroy(object);
        list->clear();
    }
    ReleaseCachedTimedBoostEffect();
}

} // namespace tc::game
