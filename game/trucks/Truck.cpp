/*
 * Moves the truck towards one target at a time and turns a running log count into slots on the
 * load bed. Initialize looks up the model's nodes, spawns the effects and starts the first drive.
 * Later drives are parked by MoveToTarget and picked up by Update once the first drive has ended
 * and no worker is connected. AddWood and FillWithClassicWoods share m_CurrentWoodCount for the
 * next slot and m_WoodList for the logs on the bed, which FlyToTarget and DestoryAllWood then work
 * through.
 */
#include "game/trucks/Truck.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCut.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/tween/TweenManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/SoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"
#include "game/trucks/TruckLevel.h"

#include <nlohmann/json.hpp>

#include <glm/gtx/norm.hpp>

#include <cmath>

namespace tc::game {

namespace {

constexpr const char* kClassicWood = "Wood/TY_muCai01_01_01";

// Falls back when the key is missing or is not an array of exactly two entries. Entries that are
// not numbers make get<float> throw.
glm::vec2 ReadVec2(const PrefabFields& fields, const char* key, glm::vec2 fallback) {
    const nlohmann::json* it = fields.Find(key);
    if (!it || !it->is_array() || it->size() != 2)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

} // namespace

// Each member is passed as its own fallback, so a field absent from the prefab keeps the default
// from the header.
void Truck::Load(const PrefabFields& fields) {
    m_HomeLocationPath = fields.Value("m_HomeLocation", m_HomeLocationPath);
    m_WoodContainerPath = fields.Value("m_WoodContainer", m_WoodContainerPath);
    m_WoodStartLocationPath = fields.Value("m_WoodStartLocation", m_WoodStartLocationPath);
    m_WheelPaths = fields.Value("m_Wheels", m_WheelPaths);
    m_AddWoodEffectParentPath = fields.Value("m_AddWoodEffectParent", m_AddWoodEffectParentPath);
    m_GraphicPath = fields.Value("m_Graphic", m_GraphicPath);
    m_TailGasLocationPath = fields.Value("m_TailGasLocation", m_TailGasLocationPath);
    m_WoodCountPerLayer = fields.Value("m_WoodCountPerLayer", m_WoodCountPerLayer);
    m_MaxLayerCount = fields.Value("m_MaxLayerCount", m_MaxLayerCount);
    m_FrontOrigin = ReadVec2(fields, "m_FrontOrigin", m_FrontOrigin);
    m_BackOrigin = ReadVec2(fields, "m_BackOrigin", m_BackOrigin);
    m_ColumnCount = fields.Value("m_ColumnCount", m_ColumnCount);
    m_RowCount = fields.Value("m_RowCount", m_RowCount);
    m_CellSize = ReadVec2(fields, "m_CellSize", m_CellSize);
    m_NavmeshCutSize = ReadVec2(fields, "m_NavmeshCutSize", m_NavmeshCutSize);
}

// With the defaults this is 6 * 4 = 24 logs. Initialize and FillWithClassicWoods work it out again
// from the same two fields.
void Truck::Awake() {
    m_MaxTotalWoodCount = m_WoodCountPerLayer * m_MaxLayerCount;
}

// The model's nodes are built by the Graphic child's renderer, after this component woke up,
// so the references are looked up on first use.
void Truck::Bind() {
    if (m_Bound)
        return;
    // Set before the lookups, so a node missing now stays null and is not searched for again. The
    // first call therefore has to come after the model's nodes exist.
    m_Bound = true;
    auto& t = GetTransform();
    auto find = [&](const std::string& path) {
        // An empty path means the truck has no such node and gives no warning.
        Transform* found = path.empty() ? nullptr : t.Find(path);
        if (!found && !path.empty())
            Log::Warning("Truck '{}' has no child '{}'.", GetObject().Name(), path);
        return found;
    };
    m_HomeLocation = find(m_HomeLocationPath);
    m_WoodContainer = find(m_WoodContainerPath);
    m_WoodStartLocation = find(m_WoodStartLocationPath);
    m_AddWoodEffectParent = find(m_AddWoodEffectParentPath);
    m_Graphic = find(m_GraphicPath);
    m_TailGasLocation = find(m_TailGasLocationPath);
    m_Wheels.clear();
    for (auto& path : m_WheelPaths)
        if (Transform* wheel = find(path))
            m_Wheels.push_back(wheel);
    m_Animation = GetObject().GetComponent<ClipPlayer>();
    // GetLoadPosition takes a remainder by this number, so it must not be zero.
    if (m_ColumnCount < 1)
        m_ColumnCount = 1;
}

// Returns null when the engine context, the prefab or its particle system is missing, so callers
// test the effect before using it. Without a parent the effect hangs on the truck itself.
ParticleSystem* Truck::SpawnEffect(const std::string& name, Transform* parent) {
    auto* context = GetScene().Service<EngineContext>();
    auto prefab = context ? context->resources.LoadPrefab(AssetUtility::GetEffectAsset(name)) : nullptr;
    if (!prefab)
        return nullptr;
    SceneObject* effect = GetScene().Instantiate(*prefab, parent ? parent : &GetTransform());
    effect->GetTransform().SetLocalPosition(glm::vec3(0.f));
    effect->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    return effect->GetComponent<ParticleSystem>();
}

// Without a level the speed is 0, and a drive makes no progress.
float Truck::TruckSpeed() const {
    return m_Level ? m_Level->TruckSpeed() : 0.f;
}

bool Truck::DoubleCoinBoosting() const {
    return m_Level && m_Level->IsDoubleCoinBoosting();
}

// enterPos is used for the navmesh cut alone. The drive starts from wherever the truck stands, so
// the caller has to place it at the entry beforehand.
void Truck::Initialize(const glm::vec3& targetPos, const glm::vec3& enterPos, TruckLevel* level) {
    Bind();
    m_TailGas = SpawnEffect("fx_weiqi", m_TailGasLocation);
    m_MaxTotalWoodCount = m_WoodCountPerLayer * m_MaxLayerCount;
    m_WoodList.clear();
    m_WoodList.reserve(static_cast<std::size_t>(m_MaxTotalWoodCount));
    m_Level = level;

    // The cut covers the whole road: from the stop to its mirror image through the entry point.
    auto* context = GetScene().Service<EngineContext>();
    if (auto prefab = context ? context->resources.LoadPrefab("TruckNavmeshCut") : nullptr) {
        // The midpoint of the stop and v is enterPos itself. With the stop at x = 0 and the entry
        // at x = 10, v is at 20, the cut is centred on 10 and its width grows from 6 to 26.
        glm::vec3 v = 2.f * enterPos - targetPos;
        SceneObject* cut =
            GetScene().Instantiate(*prefab, (targetPos + v) * 0.5f, glm::quat(1.f, 0.f, 0.f, 0.f));
        if (auto* navCut = cut->GetComponent<NavCut>())
            navCut->SetSize(m_NavmeshCutSize + glm::vec2(std::abs(targetPos.x - v.x), 0.f));
        // The cut is not a child of the truck, so OnDestroy needs this handle to remove it.
        m_NavmeshCutObj = cut;
    }

    // Marks the drive as the first one: Update then ignores connected workers and leaves parked
    // orders waiting.
    m_IsInitMove = true;
    InternalMoveToPos(targetPos);
    m_CachedAddWoodEffect = SpawnEffect("fx_jinbione", m_AddWoodEffectParent);
    m_CachedAddWoodDoubleEffect = SpawnEffect("fx_jinbitwo", m_AddWoodEffectParent);

    if (m_HomeLocation) {
        auto& t = GetTransform();
        // Works out where the home node will be once the truck has stopped, by applying its
        // present offset to the stop. With the truck at x = 10, the node at 12 and the stop at 0,
        // the result is 2. This holds as long as rotation and scale do not change on the way.
        glm::vec3 local = t.InverseTransformPoint(m_HomeLocation->Position());
        m_CachedHomePos = targetPos + t.Rotation() * (t.LossyScale() * local);
    } else {
        m_CachedHomePos = targetPos;
    }
}

// Just records the order; a second call before Update picks it up replaces the first target.
void Truck::MoveToTarget(const glm::vec3& targetPos, bool enableNavmeshCut) {
    m_CachedTargetPos = targetPos;
    m_HasCachedPos = true;
    m_CachedNavmeshCutState = enableNavmeshCut;
}

void Truck::InternalMoveToPos(const glm::vec3& pos) {
    // Takes the destination, not the present position, so GetLoadPosition gives places beside the
    // stop even while the truck is still driving there.
    m_Origin = {pos.x, 0.f, pos.z};
    m_TargetPos = pos;
    m_IsMoving = true;
    if (m_TailGas)
        m_TailGas->Play();
    if (m_Animation)
        m_Animation->Stop();
}

void Truck::Update() {
    // After the first drive a connected worker holds the truck completely, including a drive
    // already under way.
    if (m_CurrentConnectedFellerCount != 0 && !m_IsInitMove)
        return;
    // A drive (and a leave) ordered while the truck still drives in waits until it stands at its
    // stop: the workers heading for it unload first, and the entry drive keeps its end.
    if (m_HasCachedPos && !m_IsInitMove) {
        m_HasCachedPos = false;
        InternalMoveToPos(m_CachedTargetPos);
    }
    if (!m_IsMoving)
        return;
    // TruckLeave alone does not mark the truck as left. That happens here, when a later drive is
    // running, so a leave needs a MoveToTarget order as well.
    if (m_CanLeaved && !m_IsInitMove) {
        m_CanLeaved = false;
        m_Leaved = true;
    }
    float dt = GetScene().GetClock().DeltaTime();
    float speed = TruckSpeed();
    auto& t = GetTransform();
    glm::vec3 pos = t.Position();
    glm::vec3 delta = m_TargetPos - pos;
    float distance = glm::length(delta);
    float step = speed * dt;
    // Lands exactly on the target when this step would reach or pass it: 0.3 left with a step of
    // 0.5 goes straight there. The tiny distance check also keeps the division away from zero.
    t.SetPosition(distance <= step || distance < 1e-6f ? m_TargetPos : pos + delta / distance * step);
    for (auto* wheel : m_Wheels) {
        wheel->Rotate({speed * 50.f * dt, 0.f, 0.f});
        wheel->Rotate({speed * 10.f * dt, 0.f, 0.f});
    }
    // The limit is a squared distance, so the drive counts as finished within 0.1 units of the
    // target.
    if (glm::distance2(t.Position(), m_TargetPos) <= 0.01f) {
        m_IsMoving = false;
        if (m_IsInitMove) {
            // Both flags are cleared before the callback runs, so it already sees a standing truck
            // that can load wood.
            m_IsInitMove = false;
            if (m_Animation)
                m_Animation->Play();
            if (m_OnInitMoveEndEvent)
                m_OnInitMoveEndEvent();
        }
    }
}

glm::vec3 Truck::GetLoadPosition(float fellerPosZ) {
    // A worker at a smaller z than the stop gets the back side; equal z counts as front.
    bool back = m_Origin.z > fellerPosZ;
    glm::vec2 origin = back ? m_BackOrigin : m_FrontOrigin;
    int& counter = back ? m_BackCurrentOccupiedLoadPointCount : m_FontCurrentOccupiedLoadPointCount;
    glm::vec3 result{m_Origin.x + origin.x + m_CellSize.x * static_cast<float>(counter), m_Origin.y,
                     m_Origin.z + origin.y};
    // Each side hands out its places in turn. With 4 columns of 0.8 the x offsets are 0, 0.8, 1.6
    // and 2.4, and the fifth worker gets 0 again. Nothing is reserved, so places can be shared.
    counter = (counter + 1) % m_ColumnCount;
    return result;
}

// Fills a layer along negative z, then moves up. With 6 logs per layer, log number 8 goes to layer
// 1, slot 2: 0.357 higher and 0.714 back from the start. The result is local, so the start node
// and the logs need the same parent.
glm::vec3 Truck::GetNextWoodPosition() const {
    glm::vec3 s = m_WoodStartLocation ? m_WoodStartLocation->LocalPosition() : glm::vec3(0.f);
    int per = m_WoodCountPerLayer > 0 ? m_WoodCountPerLayer : 1;
    int n = m_CurrentWoodCount;
    return {s.x, s.y + static_cast<float>(n / per) * DistanceBetweenWood,
            s.z - static_cast<float>(n % per) * DistanceBetweenWood};
}

void Truck::AddWood(SceneObject* log) {
    if (!log)
        return;
    // On a full bed the count steps back by one layer, so further logs jump onto the top layer
    // again: 24 becomes 18, the first slot of layer 3.
    if (m_CurrentWoodCount >= m_MaxTotalWoodCount)
        m_CurrentWoodCount -= m_WoodCountPerLayer;
    // Judged by the list, because the count drops below the maximum again after the step back.
    bool full = static_cast<int>(m_WoodList.size()) >= m_MaxTotalWoodCount;
    auto* tweens = GetScene().Service<TweenManager>();
    Transform& lt = log->GetTransform();
    // Has to come before the jump, whose end point is in the space of the load bed.
    lt.SetParent(m_WoodContainer ? m_WoodContainer : &GetTransform(), true);
    if (tweens) {
        tweens->JumpLocal(lt, GetNextWoodPosition(), 2.f, 1, 0.5f);
        // The log or the truck may be destroyed during the half second of the tween, so the
        // callback holds handles and checks them. It keeps the value of full from the moment the
        // log was added.
        Handle<SceneObject> handle(log);
        Handle<Truck> self(this);
        tweens->RotateLocal(lt, glm::vec3(0.f, 90.f, 0.f), 0.5f).OnComplete([handle, self, full] {
            Truck* truck = self.Get();
            if (!truck)
                return;
            if (full && handle)
                truck->GetScene().Destroy(handle.Get());
            // The boost is checked when the log lands, not when it was thrown.
            if (truck->DoubleCoinBoosting()) {
                if (truck->m_CachedAddWoodDoubleEffect)
                    truck->m_CachedAddWoodDoubleEffect->Emit(truck->GetScene().GetRandom().Range(2, 4));
            } else if (truck->m_CachedAddWoodEffect) {
                truck->m_CachedAddWoodEffect->Emit(1);
            }
            SoundExtension::PlaySound(GameEntry::Sound, SoundId::Coin);
        });
    }
    // A surplus log is destroyed on landing, so it is kept out of the list, which never grows past
    // the maximum here.
    if (!full)
        m_WoodList.emplace_back(log);
    // Raised after the slot was read, and for surplus logs too, so that they spread over the top
    // layer.
    ++m_CurrentWoodCount;
}

void Truck::AddWoods(const std::vector<Handle<SceneObject>>& logs) {
    for (auto& log : logs)
        if (log)
            AddWood(log.Get());
}

void Truck::SetTruckDoubleCoinEffectState(bool isActive) {
    if (isActive) {
        // The effect is spawned on first use and afterwards just switched on and off.
        if (!m_CachedDoubleCoinEffect) {
            m_CachedDoubleCoinEffect = SpawnEffect("fx_qiche", &GetTransform());
            if (m_CachedDoubleCoinEffect)
                m_CachedDoubleCoinEffect->GetTransform().SetLocalScale(glm::vec3(1.f));
        } else {
            m_CachedDoubleCoinEffect->GetObject().SetActive(true);
        }
    } else if (m_CachedDoubleCoinEffect) {
        m_CachedDoubleCoinEffect->GetObject().SetActive(false);
    }
}

void Truck::FillWithClassicWoods() {
    Bind();
    m_MaxTotalWoodCount = m_WoodCountPerLayer * m_MaxLayerCount;
    m_WoodList.clear();
    auto* context = GetScene().Service<EngineContext>();
    auto prefab = context ? context->resources.LoadPrefab(kClassicWood) : nullptr;
    // Without the prefab the loop does not run and the bed stays empty.
    for (int i = 0; i < m_MaxTotalWoodCount && prefab; ++i) {
        SceneObject* log =
            GetScene().Instantiate(*prefab, m_WoodContainer ? m_WoodContainer : &GetTransform());
        auto& lt = log->GetTransform();
        lt.SetLocalScale(glm::vec3(0.45f));
        lt.SetLocalPosition(GetNextWoodPosition());
        // The same turn that the tween in AddWood ends with, so both ways of loading look alike.
        lt.SetLocalEulerAngles({0.f, 90.f, 0.f});
        m_WoodList.emplace_back(log);
        ++m_CurrentWoodCount;
    }
    if (m_Animation)
        m_Animation->Play();
}

void Truck::FlyToTarget(const glm::vec3& target) {
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens || m_WoodList.empty())
        return;
    SceneObject* last = nullptr;
    // Takes the last log that still exists, as handles in the list may have gone empty.
    for (auto it = m_WoodList.rbegin(); it != m_WoodList.rend() && !last; ++it)
        last = it->Get();
    if (!last)
        return;
    // All logs share one path. With the last log at (0, 2, 0) and the target at (10, 0, 6), p1 is
    // (0, 3, 0), the midpoint (5, 1.5, 3) and p2 (4, 1.5, 6).
    glm::vec3 p1 = last->GetTransform().Position() + glm::vec3(0.f, 1.f, 0.f);
    glm::vec3 mid = (p1 + target) * 0.5f;
    glm::vec3 p2 = glm::vec3(mid.x, mid.y, target.z) - glm::vec3(1.f, 0.f, 0.f);
    int k = 0;
    for (auto it = m_WoodList.rbegin(); it != m_WoodList.rend(); ++it) {
        SceneObject* log = it->Get();
        if (!log)
            continue;
        // Counts just the logs that still exist, so the starts stay 0.02 s apart without gaps,
        // from the last log added to the first.
        ++k;
        log->GetTransform().SetParent(nullptr, true);
        Handle<SceneObject> handle(log);
        // The tween starts from the log's own position, so the path lists the points after it.
        tweens->Path(log->GetTransform(), {p1, p2, target}, 0.7f, 10)
            .SetDelay(static_cast<float>(k) * 0.02f)
            .OnComplete([handle] {
                // Logs are hidden on arrival but stay in the list until DestoryAllWood removes
                // them.
                if (handle)
                    handle->SetActive(false);
            });
    }
}

void Truck::DestoryAllWood() {
    for (auto& log : m_WoodList)
        if (log)
            GetScene().Destroy(log.Get());
    m_WoodList.clear();
}

void Truck::SetGraphicLayer(int layer) {
    // The layer can be set before Initialize has run, so the nodes are looked up here too.
    Bind();
    if (!m_Graphic)
        return;
    // Reaches the direct children that exist at this moment, not the Graphic node itself or deeper
    // nodes.
    for (auto* child : m_Graphic->Children())
        child->Object().SetLayer(layer);
}

void Truck::OnDestroy() {
    // The cut stands on its own in the scene and would outlast the truck; it may also be gone
    // already.
    if (m_NavmeshCutObj)
        GetScene().Destroy(m_NavmeshCutObj.Get());
}

} // namespace tc::game
