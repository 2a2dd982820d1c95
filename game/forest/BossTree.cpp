/*
 * Runs a boss tree from its first hit to the reward. Initialize links the level and shows the
 * whole model, and Start reads the table row and hands the hit points to OnShow. Damage arrives
 * through the base class, which calls OnAttacked for the bar and the shake and then OnDead on the
 * last hit. OnDead swaps the model for loose pieces, saves the pending reward, throws the pieces
 * and sends out coins, whose tween callbacks pay the reward and end the level. Update later puts
 * the pieces away, and GetTargetPos separately gives workers their spots.
 */
#include "game/forest/BossTree.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/framework/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/forest/BossSurroundLayout.h"
#include "game/forest/BossTreeLevel.h"
#include "game/save/PlayerData.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace tc::game {

namespace {

constexpr glm::vec3 kExplosionLocalPos{0.f, 3.87f, 1.63f};
constexpr glm::vec3 kTestEffectRotation{90.f, 0.f, 0.f};
constexpr float kPartImpulse = 20.f;
constexpr float kPartShrinkSeconds = 0.5f;
constexpr float kHitShakeSeconds = 0.2f;
constexpr int kHitShakeVibrato = 100;
constexpr float kHitShakeRandomness = 90.f;

constexpr float kCoinSpinSeconds = 0.3f;
constexpr float kCoinJumpPower = 20.f;
constexpr float kCoinJumpSeconds = 1.f;
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlightDelay = 3.f;
constexpr float kCoinFlightSeconds = 1.f;
// Shrinking starts halfway through the flight and ends with it: 3 + 1 = 3.5 + 0.5 = 4 s, plus the
// coin's stagger. The coin can therefore be removed when the shrink completes.
constexpr float kCoinShrinkDelay = 3.5f;
constexpr float kCoinShrinkSeconds = 0.5f;
constexpr float kCoinShrinkScale = 0.1f;

std::vector<std::string> ReadPaths(const PrefabFields& fields, const char* name,
                                   std::vector<std::string> fallback) {
    // A missing field or one that is not an array keeps the fallback, but an empty array gives an
    // empty list. Entries that are not strings are skipped.
    const nlohmann::json* it = fields.Find(name);
    if (!it || !it->is_array())
        return fallback;
    std::vector<std::string> paths;
    for (auto& path : *it)
        if (path.is_string())
            paths.push_back(path.get<std::string>());
    return paths;
}

} // namespace

// The base class creates a plain record when given null.
BossTree::BossTree() : AttackableObject(nullptr) {}

BossTree::~BossTree() = default;

// Only stores paths and numbers; the children are looked up later by ResolveReferences. An absent
// field keeps its current value, and the range and centre are taken only with exactly 2 and 3
// elements.
void BossTree::Load(const PrefabFields& fields) {
    m_Id = fields.Value("m_Id", m_Id);
    m_PartPaths = ReadPaths(fields, "parts", m_PartPaths);
    m_OriginalTreePath = fields.Value("originalTree", m_OriginalTreePath);
    m_PolygonPaths = ReadPaths(fields, "m_Polygon", m_PolygonPaths);
    m_CustomPointPaths = ReadPaths(fields, "m_CustomPoints", m_CustomPointPaths);
    m_SurroundCount = fields.Value("m_SurroundCount", m_SurroundCount);
    if (const nlohmann::json* it = fields.Find("m_CoinAreaRange"); it && it->is_array() && it->size() == 2)
        m_CoinAreaRange = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    testMode = fields.Value("testMode", testMode);
    m_BossSurroundMode = static_cast<BossSurroundMode>(
        fields.Value("m_BossSurroundMode", static_cast<int>(m_BossSurroundMode)));
    radius = fields.Value("radius", radius);
    if (const nlohmann::json* it = fields.Find("m_Center"); it && it->is_array() && it->size() == 3)
        m_Center = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    treePartIdleDuration = fields.Value("treePartIdleDuration", treePartIdleDuration);
}

void BossTree::ResolveReferences() {
    // Initialize, Start and GetTargetPos all call this, so none depends on another having run
    // first. The lists are appended to, and a second pass would double them.
    if (m_ReferencesResolved)
        return;
    m_ReferencesResolved = true;
    Transform& self = GetTransform();
    auto find = [&](const std::string& path) -> SceneObject* {
        // An empty path stands for the boss object itself.
        Transform* t = path.empty() ? &self : self.Find(path);
        if (!t)
            Log::Error("Boss '{}' has no child '{}'.", GetObject().Name(), path);
        return t ? &t->Object() : nullptr;
    };
    for (auto& path : m_PartPaths) {
        SceneObject* piece = find(path);
        Rigidbody* body = piece ? piece->GetComponent<Rigidbody>() : nullptr;
        if (piece && !body)
            Log::Error("Boss piece '{}' of '{}' has no Rigidbody.", path, GetObject().Name());
        // Attached pieces stay out of the physics world until the boss bursts.
        if (body)
            body->SetEnabled(false);
        // A piece that was not found still gets an empty entry, so indices keep matching the path
        // list; users of the list skip such entries.
        parts.emplace_back(body);
    }
    if (!m_OriginalTreePath.empty())
        originalTree = find(m_OriginalTreePath);
    for (auto& path : m_PolygonPaths)
        m_Polygon.emplace_back(find(path));
    for (auto& path : m_CustomPointPaths)
        m_CustomPoints.emplace_back(find(path));
}

void BossTree::Initialize(BossTreeLevel* level) {
    ResolveReferences();
    m_GameManager = level;
    SetOriginalModelState(true);
}

void BossTree::Start() {
    ResolveReferences();
    m_CachedTreePartsInfos.clear();
    const auto* rows = DataManager::DRBossTreeDic();
    m_DRBossTree = rows ? rows->Find(m_Id) : nullptr;
    // Without a row OnShow is not reached from here, so the boss gets no hit points and
    // ApplyDamage has nothing to work on.
    if (!m_DRBossTree) {
        Log::Error("can't find {} in boss tree table.", m_Id);
        return;
    }
    OnShow(std::make_shared<TreeData>(m_DRBossTree->max_hp));
}

void BossTree::OnShow(std::shared_ptr<AttackableObjectData> data) {
    AttackableObject::OnShow(data);
    // Data of another type leaves this null, and OnAttacked then reports a ratio of 0.
    m_TreeData = std::dynamic_pointer_cast<TreeData>(data);
    m_RemainPartStartIndex = 0;
    m_CachedTreePartsInfos.clear();
    const auto* resources = GetScene().Service<Resources>();
    auto prefab =
        resources && m_DRBossTree
            ? resources->LoadPrefab(AssetUtility::GetBossEffectAsset(m_DRBossTree->effect_asset_name))
            : nullptr;
    if (!prefab)
        return;
    SceneObject* fx =
        GetScene().Instantiate(*prefab, GetTransform().Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    // The effect is created at the boss's position and not parented to it here, so its root is
    // kept for OnDestroy to remove.
    m_IdleEffectRoot = fx;
    fx_BossIdle = fx ? fx->GetComponentInChildren<ParticleSystem>(true) : nullptr;
    if (ParticleSystem* ps = fx_BossIdle.Get())
        ps->Play();
}

// Shows either the whole model or the loose pieces. Without an original model nothing is switched,
// so the pieces keep their state as well.
void BossTree::SetOriginalModelState(bool active) {
    SceneObject* original = originalTree.Get();
    if (!original)
        return;
    original->SetActive(active);
    for (auto& part : parts)
        if (Rigidbody* piece = part.Get())
            piece->GetObject().SetActive(!active);
}

bool BossTree::IsIdleEffectPlaying() const {
    const ParticleSystem* ps = fx_BossIdle.Get();
    return ps && ps->IsPlaying();
}

void BossTree::OnAttacked(SceneObject*) {
    // The bar stays hidden until the first hit. On a killing hit this still runs first, and OnDead
    // hides the bar again.
    if (!hasHPBar) {
        hasHPBar = true;
        if (m_GameManager)
            m_GameManager->ShowBossHPBar(true);
    }
    const float ratio = m_TreeData ? m_TreeData->HPRatio() : 0.f;
    if (m_GameManager)
        m_GameManager->RefreshBossHPBar(ratio, ratio);
    if (ratio <= kIdleEffectStopRatio)
        if (ParticleSystem* ps = fx_BossIdle.Get())
            ps->Stop();
    if (auto* tweens = GetScene().Service<TweenManager>()) {
        Transform& t = GetTransform();
        // Finishes the shake of the previous hit first, so that quick hits do not add up to a
        // lasting tilt.
        tweens->Complete(&t);
        tweens->ShakeRotation(t, kHitShakeSeconds, glm::vec3(0.f, 0.f, 1.f), kHitShakeVibrato,
                              kHitShakeRandomness, true);
    }
}

void BossTree::OnDead(SceneObject* attacker) {
    Log::Info("Boss {} felled at {:.2f} game s.", m_Id, GetScene().GetClock().Time());
    if (m_GameManager)
        m_GameManager->PlayBossSound(kDeathSoundId);
    // Activates the pieces, which ReleaseParts needs before it can throw them.
    SetOriginalModelState(false);
    if (m_GameManager) {
        m_GameManager->SetMenuButtonsState(false);
        m_GameManager->PauseCrowdSpawn();
    }
    // Saved before anything is shown: a run that ends now pays the reward at its next start.
    if (PlayerData* player = m_GameManager ? m_GameManager->BossPlayerData() : nullptr) {
        // Lives until the end of this block, so both changes below are made while the batch is
        // open.
        auto batch = player->Batch();
        player->SetHasCachedBossReward(true);
        player->Stats().BossFelled();
    }

    Transform& self = GetTransform();
    if (!testMode) {
        if (m_GameManager) {
            // Has to be set before SpawnCoins, which reads it as the end of the coin flight. The
            // counter's place is asked for at the boss's own z.
            coinTargetPos = m_GameManager->GoldCounterWorldPos(self.Position().z);
            m_GameManager->ShowBossExplosion(self, kExplosionLocalPos);
            m_GameManager->ShakeCamera();
        }
    } else if (const auto* resources = GetScene().Service<Resources>()) {
        if (auto prefab = resources->LoadPrefab(kTestEffectAsset)) {
            SceneObject* fx = GetScene().Instantiate(*prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
            fx->GetTransform().SetParent(&self, false);
            fx->GetTransform().SetLocalPosition(kExplosionLocalPos);
            fx->GetTransform().SetLocalRotation(Transform::FromEuler(kTestEffectRotation));
        }
    }
    // Follows the last OnAttacked, which may have just shown the bar.
    if (m_GameManager)
        m_GameManager->ShowBossHPBar(false);
    ReleaseParts(attacker);
    SpawnCoins();
}

void BossTree::ReleaseParts(SceneObject* attacker) {
    const glm::vec3 bossPos = GetTransform().Position();
    const int count = PartCount();
    for (int i = m_RemainPartStartIndex; i < count; ++i) {
        Rigidbody* piece = parts[static_cast<std::size_t>(i)].Get();
        if (!piece)
            continue;
        glm::vec3 d = piece->GetTransform().Position() - bossPos;
        d.y = 0.f;
        // A piece straight above the boss's centre has no sideways direction, and normalizing a
        // zero vector would give invalid numbers; it is thrown straight up instead.
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0.f);
        // Detached with its world pose kept, so the piece no longer moves with the boss.
        piece->GetTransform().SetParent(nullptr, true);
        piece->SetColliderEnabled(true);
        piece->SetUseGravity(true);
        piece->SetKinematic(false);
        piece->SetEnabled(true);
        // Comes last, once the body is dynamic and enabled. A piece at offset (3, 5, 4) has the
        // direction (0.6, 0, 0.8) and gets the impulse (12, 20, 16).
        piece->AddForce(d * kPartImpulse + glm::vec3(0.f, kPartImpulse, 0.f), ForceMode::Impulse);
        if (m_GameManager)
            m_GameManager->KeepUntilLevelReset(&piece->GetObject());
    }
    if (count > m_RemainPartStartIndex) {
        // Records the released range, end excluded, with its time for Update. Moving the start
        // index to the end means that a second call releases nothing.
        m_CachedTreePartsInfos.push_back(
            {m_RemainPartStartIndex, count, GetScene().GetClock().Time(), Handle<SceneObject>(attacker)});
        m_RemainPartStartIndex = count;
    }
}

void BossTree::SpawnCoins() {
    const auto* resources = GetScene().Service<Resources>();
    auto* tweens = GetScene().Service<TweenManager>();
    auto prefab = resources ? resources->LoadPrefab(kCoinAsset) : nullptr;
    BossTreeLevel* level = m_GameManager;
    if (!prefab || !tweens) {
        // Without coins to carry it, the reward is paid and the level ends at once.
        Log::Error("The boss coins '{}' can't fly; paying the boss reward now.", kCoinAsset);
        if (level) {
            level->PayBossReward();
            level->BossLevelOver();
        }
        return;
    }
    const glm::vec3 bossPos = GetTransform().Position();
    Random& random = GetScene().GetRandom();
    const glm::vec3 target = coinTargetPos;
    Scene& scene = GetScene();
    for (int i = 0; i < kCoinCount; ++i) {
        SceneObject* coin = GetScene().Instantiate(*prefab, bossPos + glm::vec3(0.f, 1.f, 0.f),
                                                   glm::quat(1.f, 0.f, 0.f, 0.f));
        if (level)
            level->KeepUntilLevelReset(coin);
        Transform& t = coin->GetTransform();
        const float stagger = kCoinStagger * static_cast<float>(i);
        // The range is a full width centred on the boss: a value of 8 lands coins between -4 and
        // 4.
        const float x = random.Range(-0.5f, 0.5f) * m_CoinAreaRange.x;
        const float z = random.Range(-0.5f, 0.5f) * m_CoinAreaRange.y;
        // Loops without end; the spin has no finish of its own and lasts until the coin is
        // destroyed.
        tweens->RotateLocal(t, glm::vec3(0.f, 360.f, 0.f), kCoinSpinSeconds, RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(Ease::Linear);
        tweens->Jump(t, bossPos + glm::vec3(x, 1.f, z), kCoinJumpPower, 1, kCoinJumpSeconds)
            .SetDelay(stagger);
        // The delays are counted from now, not from the landing. The jump is over at stagger + 1
        // s, so the coin rests for 2 s before it flies.
        Tween flight = tweens->Move(t, target, kCoinFlightSeconds).SetDelay(stagger + kCoinFlightDelay);
        Tween shrink =
            tweens->Scale(t, kCoinShrinkScale, kCoinShrinkSeconds).SetDelay(stagger + kCoinShrinkDelay);
        // The coin may already be gone when the callback runs, for instance after a level reset,
        // so the callback goes through a handle and not the raw pointer.
        Handle<SceneObject> handle(coin);
        const bool first = i == 0;
        const bool last = i == kCoinCount - 1;
        // Only one coin starts the sound, or it would play once for every coin.
        if (first)
            flight.OnStart([level] {
                if (level)
                    level->PlayBossSound(kCoinFlySoundId);
            });
        // The reward and the end of the level hang on these callbacks, so cutting the first or
        // last shrink short without completing it would lose one of them. Each coin ends 0.05 s
        // after the one before, so payment comes ahead of the level's end.
        shrink.OnComplete([level, first, last, handle, &scene] {
            if (SceneObject* done = handle.Get())
                scene.Destroy(done);
            if (!level)
                return;
            // The first coin home pays; the last one ends the level.
            if (first)
                level->PayBossReward();
            if (last)
                level->BossLevelOver();
        });
    }
}

void BossTree::PutAwayBatch(const TreePartsInfo& info) {
    auto* tweens = GetScene().Service<TweenManager>();
    for (int i = info.startIndex; i < info.endIndex; ++i) {
        Rigidbody* piece = parts[static_cast<std::size_t>(i)].Get();
        if (!piece)
            continue;
        // Gravity goes off together with the collider; otherwise the piece would drop through the
        // ground while it shrinks. The pieces are scaled to zero here, not destroyed.
        piece->SetUseGravity(false);
        piece->SetColliderEnabled(false);
        if (tweens)
            tweens->Scale(piece->GetTransform(), 0.f, kPartShrinkSeconds);
        else
            piece->GetTransform().SetLocalScale(glm::vec3(0.f));
    }
}

void BossTree::Update() {
    if (m_CachedTreePartsInfos.empty())
        return;
    // Batches are appended in order of release, so the front one is the oldest and the only one to
    // test. At most one is put away per frame, timed by the game clock.
    if (GetScene().GetClock().Time() - m_CachedTreePartsInfos.front().timeOfEnable < treePartIdleDuration)
        return;
    PutAwayBatch(m_CachedTreePartsInfos.front());
    m_CachedTreePartsInfos.pop_front();
}

void BossTree::OnDestroy() {
    // The handle is empty if the effect has already been removed, so it is not destroyed twice.
    if (SceneObject* fx = m_IdleEffectRoot.Get())
        GetScene().Destroy(fx);
    m_IdleEffectRoot.Reset();
    fx_BossIdle.Reset();
}

// Hands out the next spot as a world position. A false result with layerCount -1 means the layers
// are full; the other failures leave it at 0. customFacing is written only in Custom mode.
bool BossTree::GetTargetPos(glm::vec3& spot, int& layerCount, glm::quat* customFacing) {
    ResolveReferences();
    spot = glm::vec3(0.f);
    layerCount = 0;
    // Every call uses up an index, even one that fails, so a spot is not offered twice. With a
    // surround count of 12, the 11th call gets layer 1 and the 13th gets none.
    const int i = m_CurrentOccupiedCount++;
    if (m_BossSurroundMode == BossSurroundMode::Custom) {
        if (i >= static_cast<int>(m_CustomPoints.size()))
            return false;
        SceneObject* point = m_CustomPoints[static_cast<std::size_t>(i)].Get();
        if (!point)
            return false;
        spot = point->GetTransform().Position();
        if (customFacing)
            *customFacing = point->GetTransform().Rotation();
        return true;
    }
    const auto slot = BossSurroundLayout::SlotOf(i, m_SurroundCount);
    if (!slot) {
        layerCount = -1;
        return false;
    }
    layerCount = slot->layer;
    if (m_BossSurroundMode == BossSurroundMode::Circle) {
        // The circle spot is relative to the boss and needs its position added; the polygon spot
        // below is built from world corners and does not.
        spot = BossSurroundLayout::CircleSpot(*slot, radius, m_Center) + GetTransform().Position();
        return true;
    }
    std::vector<glm::vec3> corners;
    for (auto& corner : m_Polygon)
        if (SceneObject* object = corner.Get())
            corners.push_back(object->GetTransform().Position());
    // Missing corners were left out above, and fewer than two leave no edge to walk along.
    if (corners.size() < 2)
        return false;
    spot = BossSurroundLayout::PolygonSpot(*slot, corners);
    return true;
}

} // namespace tc::game
