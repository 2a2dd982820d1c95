/*
 * Gathers the mesh pieces found on a bone hierarchy and puts pieces back onto those bones. Collect
 * fills bones and sharedMesh.parts in step, and Apply pairs them by index, so whoever swaps the
 * parts must keep them in bone order.
 */
#include "game/workers/SkinnedMeshRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

void SkinnedMeshRenderer::Load(const PrefabFields& fields) {
    m_RootBone = fields.Value("rootBone", m_RootBone);
    if (const nlohmann::json* it = fields.Find("exclude"); it && it->is_array())
        for (auto& name : *it)
            if (name.is_string())
                m_Exclude.push_back(name.get<std::string>());
}

void SkinnedMeshRenderer::Collect() {
    if (m_Collected)
        return;
    Transform* parent = GetTransform().Parent();
    if (!parent)
        return;
    Transform* root = m_RootBone.empty() ? parent : parent->Find(m_RootBone);
    if (!root)
        return;
    // Set only after a root was found, so a call made too early can simply be repeated.
    m_Collected = true;
    bones.clear();
    sharedMesh.parts.clear();
    auto visit = [&](auto& self, Transform* t) -> void {
        if (t == &GetTransform())
            return;
        // Returning before the loop over the children drops the whole subtree, not just this bone.
        if (std::find(m_Exclude.begin(), m_Exclude.end(), t->Object().Name()) != m_Exclude.end())
            return;
        if (auto* renderer = t->Object().GetComponent<MeshRenderer>()) {
            bones.push_back(t);
            sharedMesh.parts.push_back(renderer->GetMesh());
            // Each renderer overwrites the tint, so the last one visited decides it for the whole
            // body.
            sharedMaterial = renderer->Tint();
        }
        for (Transform* child : t->Children())
            self(self, child);
    };
    visit(visit, root);
}

void SkinnedMeshRenderer::Apply() {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SceneObject& bone = bones[i]->Object();
        auto* renderer = bone.GetComponent<MeshRenderer>();
        if (!renderer)
            renderer = bone.AddComponent<MeshRenderer>();
        // With three bones and two parts, the third bone gets nullptr.
        renderer->SetMesh(i < sharedMesh.parts.size() ? sharedMesh.parts[i] : nullptr);
        renderer->SetTint(sharedMaterial);
    }
}

} // namespace tc::game
