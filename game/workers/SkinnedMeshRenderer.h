#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tc {
class Transform;
}

namespace tc::game {

// A character's body drawn over its bones: one mesh piece per bone, shown by the MeshRenderer of
// that bone. A worker changes its look by taking another model's pieces onto its own bones, so
// it keeps its skeleton and animator.
// Prefab fields: "rootBone" (path below the parent object; "" = the parent itself) and "exclude"
// (names of bones whose subtrees are not part of the body, such as the axe holder).
class SkinnedMeshRenderer : public Component {
public:
    // Mesh pieces in bone order (empty entries draw nothing).
    struct SharedMesh {
        std::vector<std::shared_ptr<const Mesh>> parts;
    };

    std::vector<Transform*> bones;
    SharedMesh sharedMesh;
    // Tint of the whole body.
    glm::vec4 sharedMaterial{1.f};

    // Shows the shared pieces on the bones.
    void Apply();
    // Gathers bones and pieces from the hierarchy when they are not known yet.
    void Collect();

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override { Collect(); }

private:
    std::string m_RootBone;
    std::vector<std::string> m_Exclude;
    bool m_Collected = false;
};

} // namespace tc::game
