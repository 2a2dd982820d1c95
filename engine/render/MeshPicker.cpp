/*
 * Finds the closest mesh hit along a ray by walking a scene's active objects with a limit that
 * shrinks to the best distance so far. A renderer must pass the layer, mesh and box tests before
 * its triangles are tried.
 */
#include "engine/render/MeshPicker.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneWalk.h"

namespace tc {

std::optional<MeshHit> MeshPicker::Raycast(Scene& scene, const Ray& ray, std::uint32_t layerMask,
                                           float maxDistance) {
    std::optional<MeshHit> best;
    ForEachActiveObject(scene, [&](SceneObject& object) {
        // The range check has to come first, because shifting a 32-bit value by a negative amount
        // or by 32 or more is undefined.
        if (object.Layer() < 0 || object.Layer() >= 32 || !((layerMask >> object.Layer()) & 1u))
            return;
        for (auto& component : object.Components()) {
            auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
            if (!renderer || !renderer->Enabled() || !renderer->GetMesh())
                continue;
            // The box test first: most renderers are nowhere near the ray.
            float boxDistance = renderer->WorldBounds().IntersectRay(ray.origin, ray.direction);
            float limit = best ? best->distance : maxDistance;
            if (boxDistance < 0.f || boxDistance > limit)
                continue;
            auto t = renderer->Raycast(ray.origin, ray.direction);
            // Equal distances are accepted, so a tie goes to the renderer visited later.
            if (t && *t <= limit)
                best = MeshHit{renderer, *t, ray.GetPoint(*t)};
        }
    });
    return best;
}

} // namespace tc
