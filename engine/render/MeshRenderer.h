#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace tc {

// Draws a shared mesh at its object's transform, on the object's layer. The tint multiplies the
// mesh's vertex colours (1 = as authored).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh) : m_Mesh(std::move(mesh)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_Mesh = std::move(mesh); }
    glm::vec4 Tint() const { return m_Tint; }
    void SetTint(const glm::vec4& tint) { m_Tint = tint; }

    // Bounds of the mesh in the object's local space; empty without a mesh.
    Bounds LocalBounds() const { return m_Mesh ? m_Mesh->bounds : Bounds{}; }
    // The world-space box around the transformed mesh bounds.
    Bounds WorldBounds() const;
    // World distance along the world-space ray to the mesh, if it is hit.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction) const;

    // Prefab fields: "model" (path below "Models/"), "node" (node path inside it, "" = root),
    // "tint" ([r, g, b, a]).
    void Load(const PrefabFields& fields) override;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    glm::vec4 m_Tint{1.f};
};

} // namespace tc
