#pragma once

#include "engine/render/GlShader.h"
#include "engine/render/GlVertexArray.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace tc {

class GlProgramCache;
struct UIDrawList;

// Draws a UIDrawList over the screen viewport: uploads changed atlas pages, binds render
// textures by id, clips with scissor rectangles and applies grey-scale and negative factors.
class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Builds the shader (through the cache) and the buffers; false with the driver's reason.
    bool Init(GlProgramCache& programs, std::string* error);
    // viewport: the screen area in framebuffer pixels (x, y, width, height).
    // renderTexture maps a render texture id to its GL texture (0 when not drawn yet).
    void Draw(const UIDrawList& list, const glm::ivec4& viewport,
              const std::function<GLuint(int)>& renderTexture);

    int DrawCalls() const { return m_DrawCalls; }
    int PagesOnGpu() const { return int(m_Pages.size()); }

private:
    struct GpuPage {
        GLuint texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    GlShader m_Shader;
    GlVertexArray m_Buffers;
    GLuint m_White = 0;
    GLuint m_Clear = 0;
    std::unordered_map<int, GpuPage> m_Pages;
    std::uint64_t m_Frame = 0;
    int m_DrawCalls = 0;
};

} // namespace tc
