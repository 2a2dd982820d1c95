/*
 * Shows particle effects on pooled objects and takes them back when their time is up. ShowEffect
 * looks up the tables, spawns an object by asset path and records it in an active item; Update
 * counts the timed items and passes expired ones to HideEffect. Two pools are involved: the scene
 * objects go through SceneObjectPool, the item records through ReferencePool. Objects shown under
 * a parent are also listed separately, so that ResetEffectParent can detach them.
 */
#include "game/feedback/EffectComponent.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/framework/ReferencePool.h"
#include "engine/framework/Resources.h"
#include "engine/framework/SceneObjectPool.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

EffectComponent::EffectComponent() = default;

// Returns items left over if OnDestroy has not run; after OnDestroy the list is empty.
EffectComponent::~EffectComponent() {
    for (auto& item : m_ActiveEffectItems)
        ReferencePool::Release(std::move(item));
}

void EffectComponent::Load(const PrefabFields& fields) {
    FrameworkComponent::Load(fields);
    m_InstancePoolCapacity = fields.Value("m_InstancePoolCapacity", m_InstancePoolCapacity);
}

void EffectComponent::Awake() {
    FrameworkComponent::Awake();
    Pool();
}

// Built on first use, so it also works for a ShowEffect that comes before Awake.
SceneObjectPool& EffectComponent::Pool() {
    if (!m_EffectItemObjectPool) {
        static const Resources s_NoResources;
        const Resources* resources = GetScene().Service<Resources>();
        m_EffectItemObjectPool = std::make_unique<SceneObjectPool>(
            GetScene(), resources ? *resources : s_NoResources, "EffectItem");
    }
    return *m_EffectItemObjectPool;
}

EffectItem* EffectComponent::ShowEffect(EffectId id, const glm::vec3& position, Transform* parent) {
    const DREntity* entity = DataManager::GetDREntityByID(static_cast<int>(id));
    if (!entity)
        return nullptr;
    // This row may be missing: the keep time is then 0 and the effect stays until HideEffect is
    // called.
    const DREffect* effect = DataManager::GetDrEffectByID(static_cast<int>(id));
    const std::string path = AssetUtility::GetEffectAsset(entity->asset_name);
    SceneObject* target = Pool().Spawn(path, parent);
    if (!target)
        return nullptr;
    target->SetActive(true);
    // The parent is set before the position, which is local to that parent.
    target->GetTransform().SetParent(parent, false);
    target->GetTransform().SetLocalPosition(position);
    if (parent)
        m_EffectsNeedsToResetParent.emplace_back(target);
    // A pooled effect starts over.
    std::vector<ParticleSystem*> systems;
    target->GetComponentsInChildren(systems);
    for (ParticleSystem* ps : systems) {
        ps->Clear(false);
        ps->Play(false);
    }

    auto item = ReferencePool::Acquire<EffectItem>();
    item->m_KeepTime = effect ? effect->keep_time : 0.f;
    item->m_ElapseSeconds = 0.f;
    item->m_HasDuration = item->m_KeepTime > 0.f;
    item->Target = target;
    item->AssetPath = path;
    m_ActiveEffectItems.push_back(std::move(item));
    // The pointer stays good while the list grows, because the vector holds owning pointers. Drop
    // it once the effect is hidden, since the record goes back to the reference pool.
    return m_ActiveEffectItems.back().get();
}

void EffectComponent::HideEffect(EffectItem* item) {
    // Searched by address without reading through the pointer, so null or an item no longer in the
    // list does nothing.
    auto it = std::find_if(m_ActiveEffectItems.begin(), m_ActiveEffectItems.end(),
                           [item](const std::unique_ptr<EffectItem>& p) { return p.get() == item; });
    if (it == m_ActiveEffectItems.end())
        return;
    std::unique_ptr<EffectItem> owned = std::move(*it);
    m_ActiveEffectItems.erase(it);
    // If the object was destroyed elsewhere, just the record is returned. With the default
    // capacity of 16, an object hidden while 16 spares of its path are waiting is destroyed.
    if (SceneObject* target = owned->Target.Get()) {
        target->SetActive(false);
        // Beyond the capacity an effect kind keeps no more spare instances.
        if (static_cast<int>(Pool().FreeCount(owned->AssetPath)) >= m_InstancePoolCapacity)
            GetScene().Destroy(target);
        else
            Pool().Unspawn(target);
    }
    // Returned last, because the target and path are read from the record above.
    ReferencePool::Release(std::move(owned));
}

void EffectComponent::ResetEffectParent() {
    // Hidden effects remain in this list, so spare objects are detached too; objects that are gone
    // are skipped.
    for (auto& effect : m_EffectsNeedsToResetParent)
        if (SceneObject* object = effect.Get())
            object->GetTransform().SetParent(nullptr, true);
    m_EffectsNeedsToResetParent.clear();
}

void EffectComponent::Update() {
    const float dt = GetScene().GetClock().DeltaTime();
    // Backwards, because HideEffect erases from this list. The test comes before the decrement, so
    // the unsigned index ends the loop at zero without wrapping into it.
    for (std::size_t i = m_ActiveEffectItems.size(); i-- > 0;) {
        EffectItem* item = m_ActiveEffectItems[i].get();
        if (!item->m_HasDuration)
            continue;
        item->m_ElapseSeconds += dt;
        if (item->m_ElapseSeconds >= item->m_KeepTime)
            HideEffect(item);
    }
}

void EffectComponent::OnDestroy() {
    for (auto& item : m_ActiveEffectItems)
        ReferencePool::Release(std::move(item));
    // Releasing moved the pointers out, so the null entries left behind are removed.
    m_ActiveEffectItems.clear();
    m_EffectsNeedsToResetParent.clear();
    if (m_EffectItemObjectPool)
        m_EffectItemObjectPool->Clear();
    FrameworkComponent::OnDestroy();
}

} // namespace tc::game
