/*
 * Draws ImGui's draw lists into the default framebuffer, scaled from ImGui's display space to the
 * viewport. The first Draw with something to show builds the shader, the buffers and the font
 * texture; if the shader doesn't build, m_Failed turns later calls into no-ops. After that, Draw
 * sets the GL state it needs, uploads one list at a time and issues a scissored draw call for each
 * command left after clipping. A GL context and an ImGui context must both be current.
 */
#include "engine/render/GlImGuiPass.h"

#include "engine/core/Log.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tc {

namespace {

// Maps ImGui's display to clip space and flips y, since ImGui counts down from the top: with
// origin 0 and size 720 x 1280, the point (0, 0) becomes (-1, 1) and (720, 1280) becomes (1, -1).
const char* kImGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uOrigin;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 p = (aPos - uOrigin) / uSize;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kImGuiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace

GlImGuiPass::~GlImGuiPass() {
    if (m_Font)
        glDeleteTextures(1, &m_Font);
}

bool GlImGuiPass::Init(std::string* error) {
    if (!m_Shader.Build(kImGuiVertex, kImGuiFragment, error))
        return false;
    m_Buffers.Create(
        {sizeof(ImDrawVert), offsetof(ImDrawVert, pos), offsetof(ImDrawVert, uv), offsetof(ImDrawVert, col)});

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &m_Font);
    glBindTexture(GL_TEXTURE_2D, m_Font);
    // The texture has no mipmaps, so GL's default minifying filter would leave it incomplete; a
    // plain filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Draw gets this id back through GetTexID and binds it; the casts carry a GL name through
    // ImGui's own texture type.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(m_Font)));
    return true;
}

void GlImGuiPass::Draw(const ImDrawData& data, const glm::ivec4& viewport) {
    if (m_Failed || data.CmdListsCount == 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0)
        return;
    if (!m_Ready) {
        std::string error;
        if (!Init(&error)) {
            // Drawing goes on without the panel; the game is not the panel's.
            Log::Error("The debug panel can't draw: {}", error);
            m_Failed = true;
            return;
        }
        m_Ready = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    m_Shader.Use();
    glUniform2f(m_Shader.Uniform("uOrigin"), data.DisplayPos.x, data.DisplayPos.y);
    glUniform2f(m_Shader.Uniform("uSize"), data.DisplaySize.x, data.DisplaySize.y);
    glUniform1i(m_Shader.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    m_Buffers.Bind();

    const float scaleX = float(viewport.z) / data.DisplaySize.x;
    const float scaleY = float(viewport.w) / data.DisplaySize.y;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // IdxOffset and VtxOffset count from the start of their own list, so its data must be
        // uploaded before its commands are drawn.
        GlVertexArray::Upload(list.VtxBuffer.Data, list.VtxBuffer.Size * sizeof(ImDrawVert),
                              list.IdxBuffer.Data, list.IdxBuffer.Size * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0)
                continue;
            // ImGui's clip rectangles run top down from the display's origin; GL's scissor bottom up.
            float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * scaleX;
            float y0 = (cmd.ClipRect.y - data.DisplayPos.y) * scaleY;
            float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * scaleX;
            float y1 = (cmd.ClipRect.w - data.DisplayPos.y) * scaleY;
            x0 = std::max(x0, 0.f);
            y0 = std::max(y0, 0.f);
            x1 = std::min(x1, float(viewport.z));
            y1 = std::min(y1, float(viewport.w));
            if (x1 <= x0 || y1 <= y0)
                continue;
            // ClipRect holds two corners, not a corner and a size. With a scale of 0.5 and a
            // viewport 640 high at y 0, a clip from y 100 to 300 becomes 50 to 150, so the scissor
            // starts at 640 - 150 = 490 and is 100 high.
            glScissor(viewport.x + int(std::floor(x0)), viewport.y + viewport.w - int(std::ceil(y1)),
                      int(std::ceil(x1 - x0)), int(std::ceil(y1 - y0)));
            auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount), kIndexType,
                                     (void*)(std::size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                                     GLint(cmd.VtxOffset));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace tc
