#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace tc {

// Visits every object that is active in the hierarchy, parents before children, in scene order.
// Inactive subtrees are skipped whole, which is what drawing wants.
template <typename Fn> void ForEachActiveObject(Scene& scene, Fn&& fn) {
    auto visit = [&](auto& self, SceneObject& object) -> void {
        if (!object.ActiveSelf() || object.PendingDestroy())
            return;
        fn(object);
        for (auto* child : object.GetTransform().Children())
            self(self, child->Object());
    };
    for (auto* root : scene.RootObjects())
        visit(visit, *root);
}

} // namespace tc
