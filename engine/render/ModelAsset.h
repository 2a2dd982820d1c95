#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

enum class PrimitiveShape { Box, Cylinder, Cone, Sphere, Capsule, Wedge };

// One authored shape of a node, in the node's local space (see README.md for the unit shapes).
struct ModelPrimitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f}; // Euler degrees, applied z, x, y like Transform
    glm::vec3 scale{1.f};
    glm::vec4 color{1.f};
    int segments = 0;   // round shapes: sides around the axis (0 = the shape's default)
    float height = 2.f; // capsule only: total height before scale, radius 0.5
};

// A named node: its own primitives and child nodes. Nodes become scene objects, so clips and
// tree pieces address them by name.
struct ModelNode {
    std::string name;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    glm::vec3 scale{1.f};
    bool active = true; // its object starts inactive when false (a tree's piece container)
    std::vector<ModelPrimitive> primitives;
    std::vector<ModelNode> children;
};

// A model as authored under "Models/": a root node in JSON. Plain data, no meshes yet.
class ModelAsset {
public:
    // Reads the JSON; returns nothing and fills the error when the model is malformed.
    static std::optional<ModelAsset> Parse(const nlohmann::json& json, std::string path, std::string* error);

    const std::string& Path() const { return m_Path; }
    const ModelNode& Root() const { return m_Root; }

    static std::optional<PrimitiveShape> ShapeFromName(std::string_view name);
    static const char* ShapeName(PrimitiveShape shape);

private:
    std::string m_Path;
    ModelNode m_Root;
};

} // namespace tc
