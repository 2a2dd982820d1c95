/*
 * Joins the boxes of the renderers it is given into one box per model, then turns each box that is
 * near the ground and not too wide into an ellipse. A round runs Begin, any number of Add calls,
 * then End, which appends to the output without clearing it.
 */
#include "engine/render/BlobShadowBuilder.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace tc {

void BlobShadowBuilder::Begin() {
    m_Index.clear();
    m_Bounds.clear();
}

const SceneObject* BlobShadowBuilder::Owner(const MeshRenderer& renderer) {
    for (const Transform* t = &renderer.GetTransform(); t; t = t->Parent())
        if (t->Object().GetComponent<ModelRenderer>())
            return &t->Object();
    return &renderer.GetObject();
}

void BlobShadowBuilder::Add(const MeshRenderer& renderer, const Bounds& worldBounds) {
    // The index points into m_Bounds, whose first-seen order decides the output order, so the hash
    // map's own order never shows.
    auto [at, fresh] = m_Index.try_emplace(Owner(renderer), m_Bounds.size());
    if (fresh)
        m_Bounds.emplace_back();
    m_Bounds[at->second].Encapsulate(worldBounds);
}

void BlobShadowBuilder::End(std::vector<BlobShadow>& out) {
    for (const Bounds& b : m_Bounds) {
        glm::vec3 size = b.Size();
        if (b.Empty() || std::max(size.x, size.z) > MaxFootprint || b.min.y > MaxHeight || b.max.y < 0.f)
            continue;
        // Fades as the model rises: a log thrown in the air, a truck bed's load.
        float lift = std::clamp(1.f - std::max(b.min.y, 0.f) / MaxHeight, 0.f, 1.f);
        glm::vec3 c = b.Center();
        // A box 2 wide gets radius 1.25, a little past its half width; with its bottom at height
        // 1, lift is 0.75 and the strength 0.255.
        out.push_back(
            {{c.x, GroundY, c.z}, {size.x * 0.55f + 0.15f, size.z * 0.55f + 0.15f}, Strength * lift});
    }
}

} // namespace tc
