#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tc {

class Scene;
struct UIDrawList;

// Where the game's screen sits in the window: the letterboxed viewport in framebuffer pixels and
// the logical screen size cameras and the UI work in (the context's reference screen).
struct ScreenMapping {
    glm::ivec2 framebufferSize{0};
    glm::ivec4 viewport{0}; // x, y, width, height (origin bottom left)
    glm::vec2 logicalSize{0.f};
};

// The OpenGL 3.3 core renderer: every camera pass of a RenderFrame (flat shading with the pass's
// directional and ambient light, instanced batches, camera-facing particles, render textures),
// then the UI draw list over the screen. Needs a current GL context for its whole life.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the UI's shader and makes the shared buffers; false with a reason when GL is unfit.
    // The scene's shaders wait for PrepareScene or the first scene pass, so a first frame that
    // shows only the UI (the loading screen) does not pay for them.
    // programFolder keeps the linked programs for the next start (GlProgramCache); empty: none.
    bool Init(std::string* error, const std::filesystem::path& programFolder = {});
    // Compiles the mesh, particle and shadow shaders unless done; false with a reason when the
    // driver refuses them. Call it on a frame where the time does not show (a loading frame).
    bool PrepareScene(std::string* error);
    bool SceneReady() const { return m_SceneReady; }

    // Builds the scene's frame and draws it and the UI (ui may be null).
    void Render(Scene& scene, const UIDrawList* ui, const ScreenMapping& screen);
    void Draw(const RenderFrame& frame, const UIDrawList* ui, const ScreenMapping& screen);

    // The game screen (the letterboxed area) of the frame just drawn, before the buffer swap.
    RgbaImage CaptureScreen(const ScreenMapping& screen) const;
    // The colour texture a render texture id was drawn into, or 0 before its first pass.
    GLuint RenderTextureHandle(int id) const;

    const RenderFrame& LastFrame() const { return m_Frame; }
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int meshesOnGpu = 0;
    };
    const Stats& LastStats() const { return m_Stats; }

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh; // keeps the pointer key valid
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertexCount = 0;
        std::uint64_t lastUsed = 0;
    };
    struct GpuTarget {
        std::weak_ptr<RenderTexture> texture;
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    GpuTarget& Target(const std::shared_ptr<RenderTexture>& texture);
    void DrawPass(const RenderFrame& frame, const CameraPass& pass, const ScreenMapping& screen);
    void DrawParticles(const RenderFrame& frame, const CameraPass& pass);
    void DrawShadows(const RenderFrame& frame, const CameraPass& pass);
    void Evict();

    FrameBuilder m_Builder;
    RenderFrame m_Frame;
    GlProgramCache m_Programs;
    GlShader m_MeshShader;
    GlShader m_ParticleShader;
    GlShader m_ShadowShader; // the particle vertices, a soft multiplying disc
    GlUiPass m_Ui;
    GLuint m_InstanceBuffer = 0;
    GLuint m_ParticleVao = 0;
    GLuint m_ParticleVbo = 0;
    std::vector<float> m_ParticleVertices;
    std::unordered_map<const Mesh*, GpuMesh> m_Meshes;
    std::unordered_map<int, GpuTarget> m_Targets;
    std::uint64_t m_FrameIndex = 0;
    Stats m_Stats;
    bool m_Ready = false;
    bool m_SceneReady = false;
    bool m_SceneFailed = false; // logged once; scene passes are skipped after it
};

} // namespace tc
