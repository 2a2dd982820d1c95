#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tc {
class SceneObject;
}

namespace tc::game {

// One pooled character model; its name is the model's asset name. Held by one user at a time.
struct SkinItemObject {
    std::string Name;
    Handle<SceneObject> Target;
    bool InUse = false;
};

// The pool of character models by skin id, used by the crowd and by the merge form's viewer.
// A model shown in the interface plays the interface controller, one in the level the game
// controller. Prefab fields: "instancePoolCapacity", "gameController", "uiController".
class SkinComponent : public FrameworkComponent {
public:
    static constexpr const char* kPoolName = "SkinItem";

    // A model of the entity row `id`: a free pooled one of that asset, or a new one loaded from
    // "Character/{asset}". Nothing for an unknown id or a missing asset.
    SceneObject* ShowSkin(int id);
    // As above, then gives the model's animator the interface or the game controller.
    SceneObject* ShowSkin(int id, bool displayOnUI);
    // Deactivates the model and gives it back to the pool.
    void HideSkin(SceneObject* model);

    std::size_t FreeCount() const;
    std::size_t InUseCount() const;
    int InstancePoolCapacity() const { return m_InstancePoolCapacity; }

    void Load(const PrefabFields& fields) override;

private:
    void DropDead();

    int m_InstancePoolCapacity = 16;
    std::string m_GameAnimatorController = "Animations/Character/FellerGame";
    std::string m_UIAnimatorController = "Animations/Character/FellerUI";
    std::vector<SkinItemObject> m_Items;
};

} // namespace tc::game
