/*
 * Owns a vertex array and the two buffers behind it. Create records the attribute layout once;
 * after that each use is Bind, then Upload, then the draw call, since Upload is static and fills
 * whatever is bound.
 */
#include "engine/render/GlVertexArray.h"

namespace tc {

GlVertexArray::~GlVertexArray() {
    if (m_Vbo)
        glDeleteBuffers(1, &m_Vbo);
    if (m_Ebo)
        glDeleteBuffers(1, &m_Ebo);
    if (m_Vao)
        glDeleteVertexArrays(1, &m_Vao);
}

void GlVertexArray::Create(const Layout& layout) {
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glGenBuffers(1, &m_Ebo);
    Bind();
    glEnableVertexAttribArray(0);
    // The attribute captures the vertex buffer bound at this moment, hence the Bind above.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, layout.stride, (void*)layout.position);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, layout.stride, (void*)layout.uv);
    glEnableVertexAttribArray(2);
    // Normalised, so the shader sees bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, layout.stride, (void*)layout.color);
    glBindVertexArray(0);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(m_Vao);
    // The vertex array does not remember this binding, and Upload needs it.
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ebo);
}

void GlVertexArray::Upload(const void* vertices, std::size_t vertexBytes, const void* indices,
                           std::size_t indexBytes) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), indices, GL_STREAM_DRAW);
}

} // namespace tc
