#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tc {
class Transform;
}

namespace tc::game {

class AnimationDectector;
class SkinnedMeshRenderer;

// Handles on the parts of one character model that the crowd needs.
// Prefab fields: "axeContinaer", "woodHolderContiner", "skinnedMeshRenderer" (object paths below
// the model; the renderer path names the object carrying the SkinnedMeshRenderer).
class FellerReferenceCollector : public Component {
public:
    // Holds the axe model as its first child.
    Transform* axeContinaer = nullptr;
    // Where the carried logs hang from.
    Transform* woodHolderContiner = nullptr;
    SkinnedMeshRenderer* skinnedMeshRenderer = nullptr;
    AnimationDectector* animationDectector = nullptr;

    // Finds the handles from the authored paths (again when something was missing).
    void Resolve();
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override { Resolve(); }

private:
    std::string m_AxePath;
    std::string m_WoodHolderPath;
    std::string m_RendererPath;
};

} // namespace tc::game
