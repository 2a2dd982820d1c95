/*
 * Draws a RenderFrame and the interface with OpenGL 3.3. Init must succeed first, or Draw does
 * nothing; the scene's shaders wait for the first frame with a camera pass. Render has the builder
 * fill m_Frame and hands it to Draw, which clears the screen, uploads the instances, runs the
 * camera passes and puts the interface on top. Within a pass meshes come first, then the blob
 * shadows, then the particles, and each step counts on the GL state the one before left. Meshes
 * and render targets are cached on the GPU between frames, and Evict frees stale ones at the end
 * of Draw.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/ui/UIDrawList.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace tc {

namespace {

// Locations 0 to 2 come from the mesh, 3 to 7 advance once per instance. The flat outputs give a
// whole triangle the normal and colour of one vertex, hence the faceted look. The sign factor
// repairs mirrored models: a scale of (-1, 1, 1) has the cofactors (1, -1, -1), and times the sign
// of -1 they become (-1, 1, 1), so normals still point outward.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProjection;
flat out vec3 vNormal;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPos, 1.0));
    // The cofactor matrix turns normals like the inverse transpose, up to a scale that
    // normalising removes, at the cost of three cross products.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
    vColor = aColor * iTint;
}
)";

// Light directions point the way the light travels, so they are negated before the dot product;
// faces turned away get only the ambient part. The arrays hold four lights, so uLightCount may not
// exceed 4, and LightingState::kMaxLights has to change together with them.
const char* kMeshFragment = R"(#version 330 core
flat in vec3 vNormal;
flat in vec4 vColor;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i)
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// Shared by particles and blob shadows. The corner runs from -1 to 1 across the quad, so its
// length is 0 in the middle and 1 on the inscribed circle, where both fragment shaders have faded
// out.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPos, 1.0);
    vCorner = aCorner;
    vColor = aColor;
}
)";

// A soft round dot: particles are chips, dust, leaves and sparkles, all small.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.75, 1.0, r));
    if (a <= 0.003)
        discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// A blob shadow multiplies the ground under it: darkest in the middle, fading to nothing at the
// rim, tinted a little blue so it reads as shade rather than dirt.
const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r >= 1.0)
        discard;
    float a = vColor.a * (1.0 - smoothstep(0.15, 1.0, r));
    fragColor = vec4(mix(vec3(1.0), vec3(0.55, 0.58, 0.7), a / 0.6), 1.0);
}
)";

// Meshes and targets not drawn for this many frames are freed.
constexpr std::uint64_t kIdleFrames = 300;

// Maps a logical rectangle (x, y, width, height) to framebuffer pixels inside the viewport. It
// rounds edges rather than sizes, so neighbours meet without a gap: at a scale of 0.5, spans 0 to
// 101 and 101 to 202 become 0 to 51 and 51 to 101. A logical size under 1 counts as 1, which
// avoids a division by zero, and a negative extent becomes 0.
glm::ivec4 MapToScreen(const glm::vec4& rect, const ScreenMapping& screen) {
    float sx = float(screen.viewport.z) / std::max(1.f, screen.logicalSize.x);
    float sy = float(screen.viewport.w) / std::max(1.f, screen.logicalSize.y);
    int x0 = screen.viewport.x + int(std::lround(rect.x * sx));
    int y0 = screen.viewport.y + int(std::lround(rect.y * sy));
    int x1 = screen.viewport.x + int(std::lround((rect.x + rect.z) * sx));
    int y1 = screen.viewport.y + int(std::lround((rect.y + rect.w) * sy));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

GlRenderer::GlRenderer() = default;

// The GL context that made these objects must still be current here.
GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : m_Meshes) {
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    for (auto& [id, target] : m_Targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    if (m_InstanceBuffer)
        glDeleteBuffers(1, &m_InstanceBuffer);
    if (m_ParticleVbo)
        glDeleteBuffers(1, &m_ParticleVbo);
    if (m_ParticleVao)
        glDeleteVertexArrays(1, &m_ParticleVao);
}

// Makes the objects that every frame needs and builds the interface's shaders; on failure m_Ready
// stays unset. The version is ten times the major number plus the minor, so 33 means 3.3. Call it
// once, since each call generates new GL names.
bool GlRenderer::Init(std::string* error, const std::filesystem::path& programFolder) {
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) +
                     "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // The interface builds its programs through this cache, so the cache needs its folder first.
    m_Programs = GlProgramCache(programFolder);
    if (!m_Ui.Init(m_Programs, error))
        return false;
    glGenBuffers(1, &m_InstanceBuffer);
    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleVbo);
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    // Nine floats per vertex: position 3, corner 2, colour 4. DrawShadows and DrawParticles must
    // write exactly this layout. The attribute pointers remember m_ParticleVbo, so both can refill
    // that buffer without setting them again.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(5 * sizeof(float)));
    glBindVertexArray(0);
    m_Ready = true;
    return true;
}

// Stops at the first program that doesn't build and leaves its reason in error. Once all three are
// built, further calls return at once.
bool GlRenderer::PrepareScene(std::string* error) {
    if (m_SceneReady)
        return true;
    if (!m_Programs.Build(m_MeshShader, "mesh", kMeshVertex, kMeshFragment, error) ||
        !m_Programs.Build(m_ParticleShader, "particle", kParticleVertex, kParticleFragment, error) ||
        !m_Programs.Build(m_ShadowShader, "shadow", kParticleVertex, kShadowFragment, error))
        return false;
    m_SceneReady = true;
    return true;
}

// Finds the GPU copy of a mesh, making it on first use. Vertices are read only then, so later
// changes to the same Mesh don't show until its entry is evicted. The frame stamp is set before
// the early return, because it is what keeps a mesh in use from being evicted.
GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = m_Meshes[mesh.get()];
    gpu.lastUsed = m_FrameIndex;
    if (gpu.vao)
        return gpu;
    gpu.mesh = mesh;
    gpu.vertexCount = GLsizei(mesh->vertices.size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
    // Four bytes per colour, normalised: 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, rgba));
    // The four model columns and the tint step once per instance. Their pointers depend on where a
    // batch starts in the instance buffer, so DrawPass sets them for each draw.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

// Finds the framebuffer behind a render texture. A changed size reallocates the storage under the
// same GL names, so a handle taken from RenderTextureHandle stays valid across a resize.
GlRenderer::GpuTarget& GlRenderer::Target(const std::shared_ptr<RenderTexture>& texture) {
    GpuTarget& t = m_Targets[texture->Id()];
    if (t.fbo && t.width == texture->Width() && t.height == texture->Height())
        return t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    // Held weakly: the cache doesn't keep a render texture alive, and Evict frees the entry once
    // its owners are gone.
    t.texture = texture;
    t.width = texture->Width();
    t.height = texture->Height();
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint filter = texture->LinearFilter() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture {} ({} x {}) is not a complete framebuffer.", texture->Id(), t.width,
                   t.height);
    return t;
}

// Gives 0 for an id that no camera has drawn into yet, or whose target was evicted.
GLuint GlRenderer::RenderTextureHandle(int id) const {
    auto it = m_Targets.find(id);
    return it == m_Targets.end() ? 0 : it->second.color;
}

void GlRenderer::Render(Scene& scene, const UIDrawList* ui, const ScreenMapping& screen) {
    m_Builder.Build(scene, m_Frame);
    Draw(m_Frame, ui, screen);
}

// Camera passes run before the interface, so render textures shown in it already hold this frame's
// picture. The interface may be null.
void GlRenderer::Draw(const RenderFrame& frame, const UIDrawList* ui, const ScreenMapping& screen) {
    if (!m_Ready)
        return;
    // Upload stamps meshes with this number and Evict compares against it, so it must move on
    // before either runs.
    ++m_FrameIndex;
    m_Stats = {};

    // Black bars around the letterboxed screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor; one left on would keep part of the window uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.framebufferSize.x, screen.framebufferSize.y);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Every instance of the frame goes up in one buffer; batches point into it.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    // New storage on every frame spares the driver from waiting for earlier draws that still read
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.instances.size() * sizeof(InstanceData)),
                 frame.instances.data(), GL_STREAM_DRAW);

    // Tried once only: after a failure m_SceneFailed keeps later frames from compiling and logging
    // again.
    if (!frame.passes.empty() && !m_SceneReady && !m_SceneFailed) {
        std::string error;
        if (!PrepareScene(&error)) {
            Log::Error("The scene's shaders don't build; only the interface is drawn: {}", error);
            m_SceneFailed = true;
        }
    }
    if (m_SceneReady)
        for (const CameraPass& pass : frame.passes)
            DrawPass(frame, pass, screen);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (ui)
        m_Ui.Draw(*ui, screen.viewport, [this](int id) { return RenderTextureHandle(id); });
    m_Stats.drawCalls += m_Ui.DrawCalls();
    // Comes after the interface, which may still sample the targets in this frame.
    Evict();
    m_Stats.meshesOnGpu = int(m_Meshes.size());
    // A GL error means a bug here; say so now and then rather than on every frame.
    if (m_FrameIndex == 1 || m_FrameIndex % 600 == 0)
        if (GLenum error = glGetError(); error != GL_NO_ERROR)
            Log::Error("OpenGL error 0x{:x} by frame {}.", unsigned(error), m_FrameIndex);
}

// Draws one camera's view. A camera with a target gives its rectangle in the texture's own pixels;
// one on the screen gives it in logical units, which still have to be mapped into the viewport.
void GlRenderer::DrawPass(const RenderFrame& frame, const CameraPass& pass, const ScreenMapping& screen) {
    glm::ivec4 vp;
    if (pass.target) {
        GpuTarget& target = Target(pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        vp = glm::ivec4(glm::round(pass.pixelRect));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        vp = MapToScreen(pass.pixelRect, screen);
    }
    if (vp.z <= 0 || vp.w <= 0)
        return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport, so the scissor is what confines the clear to this camera's
    // rectangle. With clear flags other than these two, colour and depth both stay, and the camera
    // draws over what is there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    if (pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Left-handed view and projection keep outward faces clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 0 gives 0.5, and
    // another 0.5 gives 0.75. With the colour factors the first would store only 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glm::mat4 viewProjection = pass.projection * pass.view;
    m_MeshShader.Use();
    glUniformMatrix4fv(m_MeshShader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(m_MeshShader.Uniform("uLightCount"), pass.lighting.count);
    glUniform3fv(m_MeshShader.Uniform("uLightDirection"), LightingState::kMaxLights,
                 glm::value_ptr(pass.lighting.direction[0]));
    glUniform3fv(m_MeshShader.Uniform("uLightColor"), LightingState::kMaxLights,
                 glm::value_ptr(pass.lighting.color[0]));
    glUniform3fv(m_MeshShader.Uniform("uAmbient"), 1, glm::value_ptr(pass.lighting.ambient));

    for (std::uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const DrawBatch& batch = frame.batches[b];
        GpuMesh& gpu = Upload(batch.mesh);
        glBindVertexArray(gpu.vao);
        // Attribute pointers take the buffer bound at the time of the call, and Upload leaves a
        // new mesh's vertex buffer bound.
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        // GL 3.3 has no draw call with a base instance, so the attribute pointers are moved to the
        // batch's first instance instead. The matrix takes four attributes, its columns 0, 16, 32
        // and 48 bytes into the model.
        std::size_t base = std::size_t(batch.firstInstance) * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  (void*)(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              (void*)(base + offsetof(InstanceData, tint)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, gpu.vertexCount, GLsizei(batch.instanceCount));
        ++m_Stats.drawCalls;
        // Three vertices make a triangle: 36 vertices drawn 10 times count as 12 * 10 = 120.
        m_Stats.triangles += gpu.vertexCount / 3 * int(batch.instanceCount);
    }
    glBindVertexArray(0);
    // Shadows darken what the meshes have drawn, so they follow them; particles come last and are
    // not darkened.
    DrawShadows(frame, pass);
    DrawParticles(frame, pass);
}

// Lays each shadow as a flat quad at its centre's height, with radius.x along x and radius.y along
// z. Only the alpha of the vertex colour matters to the shadow shader, so strength goes there and
// the rest is 0.
void GlRenderer::DrawShadows(const RenderFrame& frame, const CameraPass& pass) {
    if (pass.shadowCount == 0)
        return;
    m_ParticleVertices.clear();
    m_ParticleVertices.reserve(std::size_t(pass.shadowCount) * 6 * 9);
    static constexpr glm::vec2 kCorners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (std::uint32_t i = pass.firstShadow; i < pass.firstShadow + pass.shadowCount; ++i) {
        const BlobShadow& s = frame.shadows[i];
        for (const glm::vec2& k : kCorners)
            m_ParticleVertices.insert(m_ParticleVertices.end(),
                                      {s.centre.x + k.x * s.radius.x, s.centre.y,
                                       s.centre.z + k.y * s.radius.y, k.x, k.y, 0.f, 0.f, 0.f, s.strength});
    }
    // Multiplied into what is drawn; the depth test keeps them off whatever stands over the ground.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The result is the picture times the shader's colour. An alpha of 0.3 mixes halfway to the
    // tint and multiplies by (0.775, 0.79, 0.85); at the rim the factor is 1 and nothing changes.
    // The shader's own alpha of 1 leaves the target's alpha alone.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    m_ShadowShader.Use();
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(m_ShadowShader.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_ParticleVertices.size() * sizeof(float)),
                 m_ParticleVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(pass.shadowCount * 6));
    glBindVertexArray(0);
    // DrawParticles sets no blend function of its own, so the usual one must be back before it
    // runs.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++m_Stats.drawCalls;
}

// Turns each particle into a quad facing the camera and draws them all in one call. They blend in
// the order given, which FrameBuilder has sorted from far to near.
void GlRenderer::DrawParticles(const RenderFrame& frame, const CameraPass& pass) {
    if (pass.particleCount == 0)
        return;
    // Camera right and up in world space: the rows of the view rotation.
    glm::vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
    glm::vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
    m_ParticleVertices.clear();
    m_ParticleVertices.reserve(std::size_t(pass.particleCount) * 6 * 9);
    static constexpr glm::vec2 kCorners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (std::uint32_t i = pass.firstParticle; i < pass.firstParticle + pass.particleCount; ++i) {
        const ParticleQuad& p = frame.particles[i];
        float half = p.size * 0.5f;
        float a = glm::radians(p.rotation);
        float c = std::cos(a), s = std::sin(a);
        for (const glm::vec2& k : kCorners) {
            // Only the position is rotated; the corner passed to the shader stays as it is, since
            // the round dot is measured from it. At 90 degrees the corner (1, 1) moves to (-1, 1),
            // and a size of 0.4 puts it 0.2 left of and 0.2 above the centre.
            glm::vec2 r{k.x * c - k.y * s, k.x * s + k.y * c};
            glm::vec3 pos = p.position + (right * r.x + up * r.y) * half;
            m_ParticleVertices.insert(m_ParticleVertices.end(), {pos.x, pos.y, pos.z, k.x, k.y, p.color.r,
                                                                 p.color.g, p.color.b, p.color.a});
        }
    }
    glDisable(GL_CULL_FACE);
    // Particles are still hidden by solid things in front, but write no depth, so a faded rim
    // can't cut a hole into what is drawn after it.
    glDepthMask(GL_FALSE);
    m_ParticleShader.Use();
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(m_ParticleShader.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    // Shadows and particles of every pass share this buffer; glBufferData gives it new contents
    // without disturbing draws already issued.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_ParticleVertices.size() * sizeof(float)),
                 m_ParticleVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(pass.particleCount * 6));
    glBindVertexArray(0);
    // The next pass clears depth before it sets the mask itself, and glClear writes no depth while
    // the mask is off.
    glDepthMask(GL_TRUE);
    ++m_Stats.drawCalls;
}

// Frees a mesh once more than kIdleFrames have passed since its last draw: last used in frame 100,
// it goes in frame 401, and Upload makes it anew if it returns. Targets go by ownership instead,
// as soon as their render texture no longer exists.
void GlRenderer::Evict() {
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();) {
        if (m_FrameIndex - it->second.lastUsed > kIdleFrames) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = m_Meshes.erase(it);
        } else
            ++it;
    }
    for (auto it = m_Targets.begin(); it != m_Targets.end();) {
        if (it->second.texture.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = m_Targets.erase(it);
        } else
            ++it;
    }
}

// Reads back the letterboxed picture without the black bars. Call it after Draw and before the
// buffers are swapped, because a swap leaves the back buffer's contents undefined.
RgbaImage GlRenderer::CaptureScreen(const ScreenMapping& screen) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return Screenshot::ReadFramebuffer(screen.viewport.x, screen.viewport.y, screen.viewport.z,
                                       screen.viewport.w);
}

} // namespace tc
