#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <unordered_map>
#include <vector>

namespace tc {

class MeshRenderer;
class SceneObject;

// A soft dark ellipse on the ground (y = 0) under something that stands on it.
struct BlobShadow {
    glm::vec3 centre{0.f};
    glm::vec2 radius{1.f}; // along x and z
    float strength = 0.f;  // darkening at the centre, 0..1
};

// Gathers one blob shadow per model standing on the ground: the drawn pieces of a model (the
// nodes under its ModelRenderer) are joined into one box, so a worker or a tree casts one soft
// shadow rather than one per node. Large flat things (ground tiles) and things high in the air cast
// none. Only screen passes gather them: shadows are a look, they cost nothing headless.
class BlobShadowBuilder {
public:
    static constexpr float MaxFootprint = 12.f; // wider models are ground, not standing on it
    static constexpr float MaxHeight = 4.f;     // models lifted this high cast nothing
    static constexpr float Strength = 0.34f;
    static constexpr float GroundY = 0.04f;

    void Begin();
    void Add(const MeshRenderer& renderer, const Bounds& worldBounds);
    void End(std::vector<BlobShadow>& out);

private:
    // The object of the nearest ModelRenderer at or above the renderer, else its own object.
    static const SceneObject* Owner(const MeshRenderer& renderer);

    std::unordered_map<const SceneObject*, std::size_t> m_Index;
    std::vector<Bounds> m_Bounds;
};

} // namespace tc
