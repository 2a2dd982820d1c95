#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/ModelAsset.h"

#include <memory>
#include <vector>

namespace tc {

// Turns authored primitives into flat-shaded triangle meshes. Pure CPU work, no window needed.
class MeshBuilder {
public:
    // Appends one primitive's triangles (in the space its position/rotation/scale lead to).
    static void AppendPrimitive(const ModelPrimitive& primitive, std::vector<MeshVertex>& out);
    // The mesh of a list of primitives; empty (no vertices) when the list is.
    static Mesh BuildMesh(const std::vector<ModelPrimitive>& primitives);
    // Every node's mesh and bounds.
    static std::shared_ptr<const Model> Build(const ModelAsset& asset);

    // Sides used when a primitive gives no segment count.
    static constexpr int kDefaultSegments = 8;
};

} // namespace tc
