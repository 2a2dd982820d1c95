#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// A built node: its pose relative to the parent node, the mesh of its own primitives (null when
// it has none) and the bounds of its whole subtree in its own local space.
struct ModelMeshNode {
    std::string name;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f}; // Euler degrees
    glm::vec3 scale{1.f};
    bool active = true;
    std::shared_ptr<const Mesh> mesh;
    Bounds subtreeBounds;
    std::vector<ModelMeshNode> children;

    glm::mat4 LocalMatrix() const;
};

// A model with its meshes, shared by every instance (instances of one model batch together).
struct Model {
    std::string path;
    ModelMeshNode root;

    // A node by "child/grandchild" path below the root ("" is the root), or nullptr.
    const ModelMeshNode* Find(std::string_view path) const;
    int TriangleCount() const;
    Bounds GetBounds() const { return root.subtreeBounds; }
};

} // namespace tc
