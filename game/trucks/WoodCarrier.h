#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tc::game {

class Truck;

// Holds the logs a worker carries, one per slot, and throws them onto a truck.
class WoodCarrier : public Component {
public:
    void Load(const PrefabFields& fields) override;

    // Hangs the log in the next free slot with a small jump; logs beyond the slots stay put.
    void AddWood(SceneObject* log);
    // Hands every carried log to the truck.
    void ThrowWoodToTarget(Truck* truck);
    // Hangs the slot holder under the skin's wood holder.
    void SetWoodHolderParent(Transform* parent);

    const std::vector<Handle<SceneObject>>& Woods() const { return m_Woods; }
    int SlotCount() const { return static_cast<int>(m_WoodLocations.size()); }

protected:
    void Awake() override;

private:
    std::string m_WoodsContainerPath = "WoodsContainer";
    std::vector<std::string> m_WoodLocationPaths;
    std::vector<Transform*> m_WoodLocations;
    Transform* m_WoodsContainer = nullptr;
    glm::vec3 m_InitPos{0.f};
    std::vector<Handle<SceneObject>> m_Woods;
};

} // namespace tc::game
