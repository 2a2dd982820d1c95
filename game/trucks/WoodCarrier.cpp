/*
 * Pairs carried logs with slots by position: the log at index i of m_Woods hangs under
 * m_WoodLocations[i]. Load reads the paths and Awake turns them into transforms, so both must run
 * before AddWood finds a slot. Logs fill the slots in order until a throw empties the whole list
 * at once.
 */
#include "game/trucks/WoodCarrier.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/trucks/Truck.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void WoodCarrier::Load(const PrefabFields& fields) {
    m_WoodsContainerPath = fields.Value("m_WoodsContainer", m_WoodsContainerPath);
    m_WoodLocationPaths = fields.Value("m_WoodLocations", m_WoodLocationPaths);
}

void WoodCarrier::Awake() {
    auto& t = GetTransform();
    m_WoodsContainer = t.Find(m_WoodsContainerPath);
    m_WoodLocations.clear();
    for (auto& path : m_WoodLocationPaths) {
        // A missing slot is left out instead of being kept as null, so later slots move down and
        // capacity shrinks: with three paths and the second one missing, the third becomes index 1
        // and two logs fit.
        if (Transform* slot = t.Find(path))
            m_WoodLocations.push_back(slot);
        else
            Log::Warning("Wood carrier slot '{}' is missing on '{}'.", path, GetObject().Name());
    }
    if (m_WoodsContainer)
        m_InitPos = m_WoodsContainer->LocalPosition();
}

void WoodCarrier::AddWood(SceneObject* log) {
    if (!log)
        return;
    // The number of carried logs is also the index of the next free slot; with 4 slots and 4 logs,
    // index 4 would be past the end.
    if (m_Woods.size() >= m_WoodLocations.size()) {
        Log::Warning("Wood carier don't have eough location to load wood.");
        return;
    }
    Transform* slot = m_WoodLocations[m_Woods.size()];
    m_Woods.emplace_back(log);
    Transform& lt = log->GetTransform();
    // Parented before the move, because the zero position and identity rotation below are meant
    // relative to the slot.
    lt.SetParent(slot, true);
    if (auto* tweens = GetScene().Service<TweenManager>()) {
        tweens->JumpLocal(lt, glm::vec3(0.f), 1.f, 1, 0.5f);
        tweens->RotateLocal(lt, glm::quat(1.f, 0.f, 0.f, 0.f), 0.5f);
    } else {
        lt.SetLocalPosition(glm::vec3(0.f));
        lt.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
}

void WoodCarrier::ThrowWoodToTarget(Truck* truck) {
    // The truck must receive the logs before the clear below, since it is handed this very list.
    if (truck)
        truck->AddWoods(m_Woods);
    m_Woods.clear();
}

void WoodCarrier::SetWoodHolderParent(Transform* parent) {
    if (m_WoodsContainer)
        m_WoodsContainer->SetParent(parent, false);
}

} // namespace tc::game
