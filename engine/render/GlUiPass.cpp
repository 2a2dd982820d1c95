/*
 * Draws a list of textured, tinted triangles over a viewport and keeps GPU copies of the atlas
 * pages it samples. Each Draw first uploads new or changed pages and drops long unused ones, then
 * streams the list's vertices and indices and issues one draw call per visible command, in list
 * order. Init must have succeeded before Draw. The frame counter links the two halves of page
 * upkeep: listing a page stamps it, and the sweep compares that stamp with the counter.
 */
#include "engine/render/GlUiPass.h"

#include "engine/render/GlProgramCache.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tc {

namespace {

// Reference units map straight to clip space with y upwards: with a 1000 x 500 reference, (250,
// 500) becomes (-0.5, 1), a quarter across at the top edge.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uReference;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uReference * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Grey is applied before the negative, and neither touches alpha. Opaque red with both factors at
// 1 turns to grey 0.299 and then to 0.701.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGrey;
uniform float uNegative;
uniform bool uFlipV;
out vec4 fragColor;
void main() {
    vec2 uv = uFlipV ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 c = texture(uTexture, uv) * vColor;
    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), uGrey);
    c.rgb = mix(c.rgb, 1.0 - c.rgb, uNegative);
    fragColor = c;
}
)";

// The minifying filter has to be set: GL's default expects mipmaps, and a texture with only level
// 0 would be incomplete.
GLuint OnePixel(std::uint32_t rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

// Pages not referenced for this many frames give their GPU memory back.
constexpr std::uint64_t kPageIdleFrames = 600;

} // namespace

GlUiPass::~GlUiPass() {
    for (auto& [id, page] : m_Pages)
        glDeleteTextures(1, &page.texture);
    if (m_White)
        glDeleteTextures(1, &m_White);
    if (m_Clear)
        glDeleteTextures(1, &m_Clear);
}

bool GlUiPass::Init(GlProgramCache& programs, std::string* error) {
    // The shader comes first, so a failure returns before any buffer or texture is made.
    if (!programs.Build(m_Shader, "ui", kUiVertex, kUiFragment, error))
        return false;
    m_Buffers.Create(
        {sizeof(UIVertex), offsetof(UIVertex, x), offsetof(UIVertex, u), offsetof(UIVertex, rgba)});
    // White leaves the vertex colour unchanged for commands without a texture; the clear pixel has
    // zero alpha, so a missing page or render texture blends to nothing.
    m_White = OnePixel(0xffffffffu);
    m_Clear = OnePixel(0u);
    return true;
}

void GlUiPass::Draw(const UIDrawList& list, const glm::ivec4& viewport,
                    const std::function<GLuint(int)>& renderTexture) {
    ++m_Frame;
    m_DrawCalls = 0;
    // Upload new and changed pages; headless pages without pixels never draw.
    for (const UITexturePage* page : list.pages) {
        // The pixels must fill the page exactly, four bytes each: 64 x 64 needs 16384. The width
        // test catches a zero-width page, whose empty pixel array would pass the size test.
        if (!page || page->pixels.size() != std::size_t(page->width) * page->height * 4 || page->width <= 0)
            continue;
        GpuPage& gpu = m_Pages[page->id];
        // Stamped before the unchanged test, so a page that stays listed does not age out even
        // when nothing is uploaded.
        gpu.lastUsed = m_Frame;
        if (gpu.texture && gpu.version == page->version && gpu.width == page->width &&
            gpu.height == page->height)
            continue;
        // New storage is needed only for a new texture or another size; a mere version change
        // overwrites the rows in place. Filter and wrap modes are set only along with new storage.
        bool fresh = !gpu.texture || gpu.width != page->width || gpu.height != page->height;
        if (!gpu.texture)
            glGenTextures(1, &gpu.texture);
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A page fills from the top; the rows under its blocks are never sampled, so only the
        // rows in use go up (a fresh page is mostly empty).
        int rows = page->usedHeight > 0 ? std::min(page->usedHeight, page->height) : page->height;
        if (fresh) {
            // A full page goes up right here. Otherwise this only reserves the storage, and the
            // call below fills the used rows: with 100 of 1024 rows used, 100 are sent.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page->width, page->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rows == page->height ? page->pixels.data() : nullptr);
            GLint filter = page->linearFilter ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        if (!fresh || rows < page->height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page->width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            page->pixels.data());
        gpu.version = page->version;
        gpu.width = page->width;
        gpu.height = page->height;
    }
    // A page goes once its stamp is 601 draws old. If it is listed again later, it gets a new
    // entry without a texture and is uploaded afresh.
    for (auto it = m_Pages.begin(); it != m_Pages.end();) {
        if (m_Frame - it->second.lastUsed > kPageIdleFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_Pages.erase(it);
        } else
            ++it;
    }
    // Placed after the page work, so an empty list still uploads and retires pages.
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty())
        return;

    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, and an
    // opaque target stays at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    m_Shader.Use();
    glUniform2f(m_Shader.Uniform("uReference"), list.referenceWidth, list.referenceHeight);
    glUniform1i(m_Shader.Uniform("uTexture"), 0);
    GLint greyLoc = m_Shader.Uniform("uGrey");
    GLint negativeLoc = m_Shader.Uniform("uNegative");
    GLint flipLoc = m_Shader.Uniform("uFlipV");
    glActiveTexture(GL_TEXTURE0);

    // Upload writes to whichever buffers are bound, so Bind has to come first.
    m_Buffers.Bind();
    GlVertexArray::Upload(list.vertices.data(), list.vertices.size() * sizeof(UIVertex), list.indices.data(),
                          list.indices.size() * sizeof(std::uint32_t));

    // Framebuffer pixels per reference unit, for the scissor rectangles; the lower limit of 1
    // avoids a division by zero.
    const float scaleX = float(viewport.z) / std::max(1.f, list.referenceWidth);
    const float scaleY = float(viewport.w) / std::max(1.f, list.referenceHeight);
    for (const UIDrawCommand& cmd : list.commands) {
        // Skips ranges that would read past the end of the index buffer.
        if (cmd.indexCount == 0 || std::size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size())
            continue;
        GLuint texture = m_White;
        bool flip = false;
        if (cmd.texture.kind == UITextureKind::AtlasPage) {
            auto it = m_Pages.find(cmd.texture.id);
            texture = it != m_Pages.end() ? it->second.texture : m_Clear;
        } else if (cmd.texture.kind == UITextureKind::RenderTexture) {
            GLuint rt = renderTexture ? renderTexture(cmd.texture.id) : 0;
            texture = rt ? rt : m_Clear;
            flip = rt != 0; // GL's rows run bottom up, the draw list's v runs top down
        }
        if (cmd.clip.enabled) {
            // Rounds outwards so partly covered pixels stay visible: with the viewport at x 100
            // and a scale of 1.5, a clip from 5 to 10 spans pixels 107 to 115.
            int x0 = viewport.x + int(std::floor(cmd.clip.x * scaleX));
            int y0 = viewport.y + int(std::floor(cmd.clip.y * scaleY));
            int x1 = viewport.x + int(std::ceil((cmd.clip.x + cmd.clip.width) * scaleX));
            int y1 = viewport.y + int(std::ceil((cmd.clip.y + cmd.clip.height) * scaleY));
            // An empty clip hides the whole command, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0)
                continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else
            glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(greyLoc, cmd.greyScale);
        glUniform1f(negativeLoc, cmd.negative);
        glUniform1i(flipLoc, flip ? 1 : 0);
        // The last argument is a byte offset into the bound index buffer: first index 6 becomes
        // 24.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       (void*)(std::size_t(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++m_DrawCalls;
    }
    // Scissoring must end here because it would also limit later clears. Blending stays on, and
    // depth testing and culling stay off, so later passes must set what they need.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace tc
