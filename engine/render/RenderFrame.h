#pragma once

#include "engine/render/BlobShadowBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

// Per-instance data of an instanced draw.
struct InstanceData {
    glm::mat4 model{1.f};
    glm::vec4 tint{1.f};
};

// One mesh drawn instanceCount times from RenderFrame::instances.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

// A camera-facing particle quad in world space.
struct ParticleQuad {
    glm::vec3 position{0.f};
    float size = 1.f;     // full width in world units
    float rotation = 0.f; // degrees about the view axis
    glm::vec4 color{1.f};
};

// Directional lights that reach a camera (colour already times intensity) and the ambient term.
struct LightingState {
    static constexpr int kMaxLights = 4;
    int count = 0;
    glm::vec3 direction[kMaxLights]{};
    glm::vec3 color[kMaxLights]{};
    glm::vec3 ambient{0.f};
};

// Everything one camera draws this frame.
struct CameraPass {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    glm::vec4 pixelRect{0.f}; // target pixels: x, y, width, height
    std::shared_ptr<RenderTexture> target;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    glm::vec4 background{0.f};
    LightingState lighting;
    std::uint32_t firstBatch = 0;
    std::uint32_t batchCount = 0;
    std::uint32_t firstParticle = 0;
    std::uint32_t particleCount = 0;
    std::uint32_t firstShadow = 0;
    std::uint32_t shadowCount = 0;
};

// The CPU side of a frame, ready for the GPU: passes in camera depth order over flat arrays.
struct RenderFrame {
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<ParticleQuad> particles;
    std::vector<BlobShadow> shadows;

    struct Stats {
        int renderers = 0;        // mesh renderers seen
        int drawn = 0;            // instances drawn, summed over cameras
        int culledByLayer = 0;    // not in a camera's mask
        int culledByDistance = 0; // beyond the layer's culling distance
        int culledByFrustum = 0;  // outside the view
    } stats;

    void Clear() {
        passes.clear();
        batches.clear();
        instances.clear();
        particles.clear();
        shadows.clear();
        stats = {};
    }
};

} // namespace tc
