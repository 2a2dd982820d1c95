/*
 * Places a shared mesh in the world for bounds and ray queries, and fills the component from
 * prefab fields. The queries use the object's transform at the time of the call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

Bounds MeshRenderer::WorldBounds() const {
    if (!m_Mesh)
        return {};
    return m_Mesh->bounds.Transformed(GetTransform().LocalToWorld());
}

std::optional<float> MeshRenderer::Raycast(const glm::vec3& origin, const glm::vec3& direction) const {
    if (!m_Mesh)
        return std::nullopt;
    const glm::mat4& world = GetTransform().LocalToWorld();
    glm::mat4 inv = glm::inverse(world);
    glm::vec3 localOrigin = glm::vec3(inv * glm::vec4(origin, 1.f));
    // With w = 0 the translation stays out of the direction. It is not normalized again: under a
    // uniform scale of 2, a unit direction becomes 0.5 long here.
    glm::vec3 localDir = glm::vec3(inv * glm::vec4(direction, 0.f));
    auto t = m_Mesh->Raycast(localOrigin, localDir);
    if (!t)
        return std::nullopt;
    // t is in units of the local direction; measure the hit in the world.
    glm::vec3 hit = glm::vec3(world * glm::vec4(localOrigin + localDir * *t, 1.f));
    // The result is a multiple of the given direction: with a direction of length 2, a hit 10
    // units away returns 5. The floor keeps a zero direction from dividing by zero.
    return glm::length(hit - origin) / std::max(glm::length(direction), 1e-12f);
}

void MeshRenderer::Load(const PrefabFields& fields) {
    // Read before the early returns, so the tint applies even when no model can be found.
    fields.ReadVector("tint", m_Tint);
    std::string modelName, nodePath;
    fields.Read("model", modelName);
    fields.Read("node", nodePath);
    if (modelName.empty())
        return;
    auto* library = ModelLibrary::Of(GetScene());
    if (!library) {
        Log::Error("MeshRenderer on '{}': no model library to load '{}' from.", GetObject().Name(),
                   modelName);
        return;
    }
    auto model = library->Load(modelName);
    if (!model)
        return;
    const ModelMeshNode* node = model->Find(nodePath);
    if (!node) {
        Log::Error("Model '{}' has no node '{}'.", modelName, nodePath);
        return;
    }
    m_Mesh = node->mesh;
}

} // namespace tc
