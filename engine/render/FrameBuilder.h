#pragma once

#include "engine/render/BlobShadowBuilder.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <array>
#include <unordered_map>
#include <vector>

namespace tc {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;

// Builds a RenderFrame from the scene: every enabled camera in depth order, the mesh renderers it
// sees (layer mask, the layer's culling distance, frustum) grouped into instanced batches per
// mesh, the lights that reach it, its particles as camera-facing quads (far to near). Headless: no GL here,
// so tests and benchmarks run it as is.
class FrameBuilder {
public:
    // A camera's view volume for culling.
    struct View {
        std::array<glm::vec4, 6> planes{}; // inward normals: dot(n, p) + w >= 0 inside
        glm::vec3 position{0.f};
        glm::vec3 forward{0.f, 0.f, 1.f};
    };
    enum class Visibility { Visible, Layer, Distance, Frustum };

    static View MakeView(const Camera& camera);
    // Whether a box on a layer is drawn by the camera.
    static Visibility Classify(const Camera& camera, const View& view, const Bounds& worldBounds, int layer);

    // Fills the frame (cleared first). Capacity is kept between calls.
    void Build(Scene& scene, RenderFrame& frame);

private:
    struct Item {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        int layer;
        Bounds bounds;
    };
    struct Visible {
        const Mesh* mesh;
        std::uint32_t item;
        std::uint32_t group; // the first visible item with this mesh
    };

    void Collect(Scene& scene);
    void BuildPass(const Camera& camera, RenderFrame& frame);
    void AddParticles(const Camera& camera, CameraPass& pass, RenderFrame& frame);

    std::vector<Item> m_Items;
    std::vector<const Camera*> m_Cameras;
    std::vector<const Light*> m_Lights;
    std::vector<std::pair<const ParticleSystem*, int>> m_ParticleSystems; // with their layers
    std::vector<std::pair<float, ParticleQuad>> m_ParticleOrder;          // view depth, quad
    std::vector<Visible> m_Visible;
    std::unordered_map<const Mesh*, std::uint32_t> m_MeshGroups; // mesh -> its first visible item
    BlobShadowBuilder m_Shadows;
};

} // namespace tc
