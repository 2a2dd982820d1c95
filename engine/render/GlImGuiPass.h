#pragma once

#include "engine/render/GlShader.h"
#include "engine/render/GlVertexArray.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>

struct ImDrawData;

namespace tc {

// Draws Dear ImGui's draw data with our GL 3.3 core state, over everything else of the frame.
// ImGui's display is the logical screen (the 720 x 1280 reference, origin top left); it is
// scaled into the letterboxed viewport like the UI. The font atlas of ImGui's current context
// is uploaded on the first draw.
class GlImGuiPass {
public:
    GlImGuiPass() = default;
    ~GlImGuiPass();
    GlImGuiPass(const GlImGuiPass&) = delete;
    GlImGuiPass& operator=(const GlImGuiPass&) = delete;

    // viewport: x, y, width, height in framebuffer pixels (origin bottom left).
    void Draw(const ImDrawData& data, const glm::ivec4& viewport);

private:
    bool Init(std::string* error);

    GlShader m_Shader;
    GlVertexArray m_Buffers;
    GLuint m_Font = 0;
    bool m_Ready = false;
    bool m_Failed = false;
};

} // namespace tc
