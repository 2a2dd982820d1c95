/*
 * Runs a choppable tree from prefab loading to removal. Load only stores paths and numbers;
 * Initialize turns the paths into handles, sets the hit points and loads the prefabs. Each hit can
 * release a slice of the piece list, sized by the lost hit points, and queues it so that Update
 * can put it away after an idle time. Death sets a flag and tells the manager, while the log, the
 * stump and the tree's destruction wait in Update until the queue is empty. Effects and released
 * pieces live outside the tree's hierarchy, so the tree has to destroy them itself.
 */
#include "game/forest/Tree.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/framework/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/forest/ForestLevel.h"
#include "game/forest/TreeManager.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {

constexpr float kExplosionForce = 240.f;
constexpr float kExplosionForceLastPieces = 60.f;
constexpr float kExplosionHeight = 5.f;
constexpr float kExplosionRadius = 5.f;
constexpr float kEffectHeight = 2.f;
constexpr float kLogSpawnHeight = 1.6f;
constexpr float kLogFallSeconds = 0.5f;
constexpr float kStumpChance = 0.9f; // a draw at or above this leaves a stump
constexpr const char* kLeafEffect = "fx_shuye";
constexpr const char* kWoodEffect = "fx_kanshuwuqi";
constexpr const char* kPopUpClip = "anim_TreePopUp";

// The rotation that turns +z to forward and +y towards up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // Neither vector may be zero and the two may not be parallel, or a normalize divides by zero.
    // FallDown keeps to this by pairing the y axis with a horizontal direction.
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

} // namespace

Tree::Tree() : AttackableObject(std::make_shared<TreeRecord>()) {
    // The same record the base holds, kept under its own type, so a write through either pointer
    // shows in both.
    m_TreeRecord = std::static_pointer_cast<TreeRecord>(m_Record);
}

Tree::~Tree() = default;

void Tree::Load(const PrefabFields& fields) {
    m_Id = fields.Value("m_Id", m_Id);
    if (const nlohmann::json* it = fields.Find("parts"); it && it->is_array()) {
        // The list is replaced only when the field is an array. Entries that are not strings are
        // skipped, which moves later pieces down one index.
        m_PartPaths.clear();
        for (auto& path : *it)
            if (path.is_string())
                m_PartPaths.push_back(path.get<std::string>());
    }
    m_OriginalTreePath = fields.Value("originalTree", m_OriginalTreePath);
    m_ContainerPath = fields.Value("m_Container", m_ContainerPath);
    m_AnimationPath = fields.Value("m_Animation", m_AnimationPath);
    m_TreePartIdleDuration = fields.Value("m_TreePartIdleDuration", m_TreePartIdleDuration);
}

void Tree::ResolveReferences() {
    if (m_ReferencesResolved)
        return;
    // Set before the search, so a missing child is not looked for again. A second pass would clear
    // the list and no longer find pieces that have left the hierarchy.
    m_ReferencesResolved = true;
    Transform& self = GetTransform();
    auto find = [&](const std::string& path) -> SceneObject* {
        // An empty path means the tree itself, which lets the clip player sit on the root. The
        // original model and the container are guarded below, so for them an empty path means
        // there is none.
        if (path.empty())
            return &GetObject();
        Transform* t = self.Find(path);
        if (!t)
            Log::Error("Tree '{}' has no child '{}'.", GetObject().Name(), path);
        return t ? &t->Object() : nullptr;
    };
    parts.clear();
    for (auto& path : m_PartPaths) {
        SceneObject* piece = find(path);
        Rigidbody* body = piece ? piece->GetComponent<Rigidbody>() : nullptr;
        if (piece && !body)
            Log::Error("Tree piece '{}' of '{}' has no Rigidbody.", path, GetObject().Name());
        // Attached pieces stay out of the physics world until they break off.
        if (body)
            body->SetEnabled(false);
        // A piece that was not found still takes a slot, because the last two indices have fixed
        // roles and the release ranges count by position.
        parts.emplace_back(body);
    }
    if (!m_OriginalTreePath.empty())
        originalTree = find(m_OriginalTreePath);
    if (!m_ContainerPath.empty())
        m_Container = find(m_ContainerPath);
    SceneObject* animated = find(m_AnimationPath);
    m_Animation = animated ? animated->GetComponent<ClipPlayer>() : nullptr;
}

float Tree::Now() const {
    return GetScene().GetClock().Time();
}

Rigidbody* Tree::Part(int index) const {
    return index >= 0 && index < PartCount() ? parts[static_cast<std::size_t>(index)].Get() : nullptr;
}

void Tree::Initialize(TreeManager* treeManager, int chunkIndex, bool isVideoTree) {
    ResolveReferences();
    m_TreeManager = treeManager;
    m_AreaIndex = chunkIndex;
    SetOriginalModelState(true);
    m_CachedTreePartsInfos.clear();
    m_TreeRecord->position = GetTransform().Position();

    const auto* rows = DataManager::DRTreeDic();
    m_DRTree = rows ? rows->Find(m_Id) : nullptr;
    if (m_DRTree) {
        const ForestLevel* level = treeManager ? treeManager->Level() : nullptr;
        const DRLevelData* levelRow = level ? level->ForestLevelRow() : nullptr;
        // The level's extra is added to the row's value: a row of 100 with an extra of 20 starts
        // at 120. Without a level or a level row the extra is 0.
        const float extra = levelRow ? static_cast<float>(levelRow->extra_tree_hp) : 0.f;
        OnShow(std::make_shared<TreeData>(m_DRTree->max_hp + extra));
    } else {
        Log::Error("can't find {} in tree table.", m_Id);
    }

    const auto* resources = GetScene().Service<Resources>();
    if (resources) {
        m_FXLeafPrefab = resources->LoadPrefab(AssetUtility::GetEffectAsset(kLeafEffect));
        m_FXWoodPrefab = resources->LoadPrefab(AssetUtility::GetEffectAsset(kWoodEffect));
    }

    m_TreeRecord->isVideoTree = isVideoTree;
    if (isVideoTree) {
        if (ClipPlayer* clips = m_Animation.Get())
            clips->Play(kPopUpClip);
    } else if (m_DRTree && resources) {
        m_WoodPrefab = resources->LoadPrefab(AssetUtility::GetWoodAsset(m_DRTree->wood_asset_name));
    }
}

void Tree::OnShow(std::shared_ptr<AttackableObjectData> data) {
    AttackableObject::OnShow(data);
    // Null when the data is of another type; the hit code reads the ratio through the base's
    // pointer instead.
    m_TreeData = std::dynamic_pointer_cast<TreeData>(data);
    m_RemainPartStartIndex = 0;
    m_CachedTreePartsInfos.clear();
}

// The intact model and the container of pieces are shown in turn. A tree without an intact model
// leaves the container as it is.
void Tree::SetOriginalModelState(bool active) {
    SceneObject* original = originalTree.Get();
    if (!original)
        return;
    original->SetActive(active);
    if (SceneObject* container = m_Container.Get())
        container->SetActive(!active);
}

void Tree::OnAttacked(SceneObject* attacker) {
    ResolveReferences();
    if (!m_IsAttacked) {
        m_IsAttacked = true;
        SetOriginalModelState(false);
    }
    m_CurrentAttacker = attacker;

    const int count = PartCount();
    // The pieces left out here never break off: the second to last is the trunk that FallDown
    // hides, the last is the one SpawnStump copies. A video tree keeps only the last.
    const int n = std::max(0, IsVideoTree() ? count - 1 : count - 2);
    const float ratio = m_AttackableObjecData ? m_AttackableObjecData->HPRatio() : 0.f;
    // The target index grows with the lost hit points, rounded up. With 20 pieces n is 18, so a
    // ratio of 0.75 gives ceil(4.5) = 5 and the first hit releases pieces 0 to 4.
    int a = static_cast<int>(std::ceil((1.f - ratio) * static_cast<float>(n)));
    // Every hit releases at least one piece while any are left.
    if (a == m_RemainPartStartIndex)
        a += 1;
    const int b = std::clamp(a, 0, n);

    const glm::vec3 treePos = GetTransform().Position();
    const glm::vec3 centre(treePos.x, kExplosionHeight, treePos.z);
    for (int i = m_RemainPartStartIndex; i < b; ++i) {
        Rigidbody* piece = Part(i);
        if (!piece)
            continue;
        piece->SetColliderEnabled(true);
        piece->SetUseGravity(true);
        piece->GetTransform().SetParent(nullptr, true);
        piece->SetKinematic(false);
        piece->SetEnabled(true);
        // The force comes after the piece is detached and enabled as a non-kinematic body. The
        // last four indices get the weaker push: of 20 pieces, 0 to 15 take 240, while 16 and 17
        // take 60.
        piece->AddExplosionForce(i < count - 4 ? kExplosionForce : kExplosionForceLastPieces, centre,
                                 kExplosionRadius, 0.f);
    }

    m_TimeOfLastChop = Now();
    PlayEffects();
    if (b > m_RemainPartStartIndex)
        m_CachedTreePartsInfos.push_back({m_RemainPartStartIndex, b, Now(), Handle<SceneObject>(attacker)});
    if (ClipPlayer* clips = m_Animation.Get())
        clips->Play();
    // The extra step of one can put the index ahead of the ratio, so a later b may be smaller. The
    // max keeps the index from moving back and releasing the same pieces twice.
    m_RemainPartStartIndex = std::max(m_RemainPartStartIndex, b);
}

void Tree::PlayEffects() {
    const glm::vec3 treePos = GetTransform().Position();
    const glm::vec3 at(treePos.x, kEffectHeight, treePos.z);
    auto make = [&](Handle<ParticleSystem>& live, const std::shared_ptr<const Prefab>& prefab) {
        // A living effect is replayed at each hit; a new one is made only after DestroyEffects has
        // removed it.
        if (!live.Alive() && prefab) {
            SceneObject* fx = GetScene().Instantiate(*prefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
            live = fx ? fx->GetComponentInChildren<ParticleSystem>(true) : nullptr;
        }
        if (ParticleSystem* ps = live.Get())
            ps->Play();
    };
    make(m_FXLeaf, m_FXLeafPrefab);
    make(m_FXWood, m_FXWoodPrefab);
    m_HasActivePrefab = true;
}

void Tree::DestroyEffects() {
    for (auto* live : {&m_FXLeaf, &m_FXWood}) {
        if (ParticleSystem* ps = live->Get()) {
            SceneObject* root = &ps->GetObject();
            // The particle system may sit on a child of the effect, so the walk goes up to the
            // root to remove the whole instance.
            while (root->GetTransform().Parent())
                root = &root->GetTransform().Parent()->Object();
            GetScene().Destroy(root);
        }
        live->Reset();
    }
    m_HasActivePrefab = false;
}

void Tree::OnDead(SceneObject* attacker) {
    if (!IsVideoTree()) {
        InternalDead(attacker);
        return;
    }
    m_CachedAttacker = attacker;
    m_VideoTreeDeadDelayTimer = 0.f;
    m_EnableVideoTreeDeadDelayTimer = true;
}

// Returns true just once per death, on the step that takes the timer past the delay. Update does
// not advance this timer, so a video tree dies only if the caller keeps stepping it.
bool Tree::StepVideoTreeDeadDelay(float elapseSeconds) {
    if (!m_EnableVideoTreeDeadDelayTimer)
        return false;
    m_VideoTreeDeadDelayTimer += elapseSeconds;
    if (m_VideoTreeDeadDelayTimer <= kVideoTreeDeadDelay)
        return false;
    m_EnableVideoTreeDeadDelayTimer = false;
    InternalDead(m_CachedAttacker.Get());
    return true;
}

void Tree::InternalDead(SceneObject*) {
    // The manager hears of the death at once, but the object stays until Update has put the last
    // batch away.
    m_readyToRemove = true;
    if (m_TreeManager)
        m_TreeManager->OnTreeDeadListener(m_AreaIndex, IsVideoTree(), GetTransform().Position());
}

void Tree::PutAwayBatch(const TreePartsInfo& info) {
    for (int i = info.startIndex; i < info.endIndex; ++i) {
        Rigidbody* piece = Part(i);
        if (!piece)
            continue;
        piece->SetUseGravity(false);
        piece->SetColliderEnabled(false);
        piece->GetObject().SetActive(false);
    }
}

void Tree::Update() {
    const float now = Now();
    // Batches are queued in time order, so checking the front is enough, and at most one goes per
    // frame. With a duration of 5, batches from times 10 and 12 go at about 15 and 17, and a dead
    // tree's log falls with the second.
    if (!m_CachedTreePartsInfos.empty() &&
        now - m_CachedTreePartsInfos.front().timeOfEnable >= m_TreePartIdleDuration) {
        PutAwayBatch(m_CachedTreePartsInfos.front());
        m_CachedTreePartsInfos.pop_front();
    }

    if (m_CachedTreePartsInfos.empty() && m_readyToRemove) {
        m_readyToRemove = false;
        if (!IsVideoTree()) {
            SceneObject* log = FallDown();
            m_TreeRecord->wood = log;
            if (log && m_TreeManager && m_TreeManager->Level())
                m_TreeManager->Level()->KeepUntilLevelReset(log);
        }
        m_StartDestoryDelay = true;
        m_TimeOfDestoryDelayStart = now;
    }

    if (m_StartDestoryDelay && now - m_TimeOfDestoryDelayStart >= kRemoveDelay) {
        m_StartDestoryDelay = false;
        // The random draw comes last, so trees whose row allows no stump use up no random number.
        // The stump must be copied before the tree is destroyed, as its piece is still the tree's
        // own.
        if (!IsVideoTree() && m_DRTree && m_DRTree->spawn_stump &&
            GetScene().GetRandom().Value() >= kStumpChance)
            SpawnStump();
        GetScene().Destroy(&GetObject());
    }

    if (m_HasActivePrefab && now - m_TimeOfLastChop > kEffectIdleSeconds)
        DestroyEffects();
}

void Tree::SpawnStump() {
    Rigidbody* stump = PartCount() > 0 ? Part(PartCount() - 1) : nullptr;
    if (!stump)
        return;
    Transform& from = stump->GetTransform();
    SceneObject* copy = GetScene().CreateObject(stump->GetObject().Name());
    copy->SetLayer(stump->GetObject().Layer());
    copy->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    // The copy has no parent, so the piece's world scale becomes its local scale.
    copy->GetTransform().SetLocalScale(from.LossyScale());
    if (auto* look = stump->GetObject().GetComponent<MeshRenderer>()) {
        auto* renderer = copy->AddComponent<MeshRenderer>(look->GetMesh());
        renderer->SetTint(look->Tint());
    }
    if (m_TreeManager && m_TreeManager->Level())
        m_TreeManager->Level()->KeepUntilLevelReset(copy);
}

SceneObject* Tree::FallDown() {
    // The trunk piece is hidden even when there is no log prefab to take its place.
    if (Rigidbody* trunk = PartCount() >= 2 ? Part(PartCount() - 2) : nullptr)
        trunk->GetObject().SetActive(false);
    if (!m_WoodPrefab)
        return nullptr;
    const glm::vec3 treePos = GetTransform().Position();
    SceneObject* log = GetScene().Instantiate(*m_WoodPrefab, glm::vec3(treePos.x, kLogSpawnHeight, treePos.z),
                                              glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!log)
        return nullptr;
    log->GetTransform().SetLocalScale(glm::vec3(1.f));

    const float yaw = m_CurrentAttacker.Alive() ? m_CurrentAttacker->GetTransform().EulerAngles().y : 0.f;
    Random& random = GetScene().GetRandom();
    const float pi = glm::pi<float>();
    // Angles run from +x towards +z. At yaw 0 the draw gives -180 to -135 or -45 to 0 degrees, so
    // the log falls to either side and never straight along the attacker's facing. Yaw turns the
    // other way and is subtracted: a draw of 0 at yaw 90 gives -90, which is -z.
    float angle = random.Value() >= 0.5f ? random.Range(-pi, -0.75f * pi) : random.Range(-0.25f * pi, 0.f);
    angle -= yaw * pi / 180.f;
    const glm::vec3 dir(std::cos(angle), 0.f, std::sin(angle));

    Transform& t = log->GetTransform();
    // The log's +z axis points straight up at first and ends along dir, so it tips over from
    // standing to lying.
    t.SetRotation(LookRotation(glm::vec3(0.f, 1.f, 0.f), dir));
    auto* tweens = GetScene().Service<TweenManager>();
    // The callback holds the record and not the tree, because the tree may be destroyed while the
    // log is still falling.
    const auto record = m_TreeRecord;
    const glm::vec3 landing = glm::vec3(treePos.x, 0.f, treePos.z) + dir;
    const glm::quat lying = LookRotation(dir, glm::vec3(0.f, 1.f, 0.f));
    if (!tweens) {
        t.SetPositionAndRotation(landing, lying);
        record->isReadyToPick = true;
        return log;
    }
    tweens->Jump(t, landing, 0.f, 1, kLogFallSeconds).SetEase(Ease::InQuart);
    tweens->Rotate(t, lying, kLogFallSeconds).SetEase(Ease::InQuart).OnComplete([record] {
        record->isReadyToPick = true;
    });
    return log;
}

void Tree::OnDestroy() {
    DestroyEffects();
    // Released pieces have left the tree's hierarchy and would outlive it.
    for (auto& part : parts) {
        Rigidbody* piece = part.Get();
        // Pieces that never broke off may already be going with the tree, so those pending are
        // skipped.
        if (!piece || piece->GetObject().PendingDestroy())
            continue;
        piece->GetObject().SetActive(false);
        GetScene().Destroy(&piece->GetObject());
    }
}

} // namespace tc::game
