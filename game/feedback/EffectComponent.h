#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"
#include "game/data/EffectId.h"
#include "game/feedback/EffectItem.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace tc {
class SceneObjectPool;
class Transform;
} // namespace tc

namespace tc::game {

// Pooled particle effects by effect id (entity table for the asset under "Effect/", effect
// table for the lifetime): shown in the world or on an object, hidden after keep_time seconds
// (never, when keep_time ≤ 0) or by their owner.
class EffectComponent : public FrameworkComponent {
public:
    EffectComponent();
    ~EffectComponent() override;

    // Shows the effect at the local position under parent (may be null); nullptr when the id or
    // its asset is missing (logged). The item stays owned by the component until hidden.
    EffectItem* ShowEffect(EffectId id, const glm::vec3& position, Transform* parent);
    // Deactivates the effect and gives its object back to the pool.
    void HideEffect(EffectItem* item);
    // Detaches every effect that was given a parent, so the pool keeps them when the level's
    // objects are destroyed.
    void ResetEffectParent();

    const std::vector<std::unique_ptr<EffectItem>>& ActiveEffectItems() const { return m_ActiveEffectItems; }
    int InstancePoolCapacity() const { return m_InstancePoolCapacity; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    SceneObjectPool& Pool();

    int m_InstancePoolCapacity = 16;
    std::unique_ptr<SceneObjectPool> m_EffectItemObjectPool;
    std::vector<std::unique_ptr<EffectItem>> m_ActiveEffectItems;
    std::vector<Handle<SceneObject>> m_EffectsNeedsToResetParent;
};

} // namespace tc::game
