#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace tc {

// A vertex array with its vertex and index buffers, for the 2D vertices the UI and the debug panel
// stream anew every frame: a position and a uv of two floats each and a colour of four bytes.
class GlVertexArray {
public:
    // Where each part of a vertex lies, in bytes.
    struct Layout {
        GLsizei stride = 0;
        std::size_t position = 0;
        std::size_t uv = 0;
        std::size_t color = 0;
    };

    GlVertexArray() = default;
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Makes the array and its buffers and tells it the layout (attributes 0, 1 and 2).
    void Create(const Layout& layout);
    // Binds the array and both buffers.
    void Bind() const;
    // Replaces what the bound buffers hold.
    static void Upload(const void* vertices, std::size_t vertexBytes, const void* indices,
                       std::size_t indexBytes);

private:
    GLuint m_Vao = 0;
    GLuint m_Vbo = 0;
    GLuint m_Ebo = 0;
};

} // namespace tc
