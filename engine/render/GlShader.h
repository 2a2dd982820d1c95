#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tc {

// A linked GL program; owns the GL object.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in the error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    // Takes a program binary the driver gave before; false (and no program) when it refuses it.
    bool Load(GLenum format, const void* data, GLsizei length);
    // The linked program's binary and its format; empty when the driver keeps none.
    std::vector<std::uint8_t> Binary(GLenum& format) const;
    GLuint Id() const { return m_Program; }
    void Use() const { glUseProgram(m_Program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

private:
    // Keeps a linked program in place of the one held; deletes it (with the link log in the error)
    // when it did not link.
    bool Adopt(GLuint program, std::string* error);

    GLuint m_Program = 0;
};

} // namespace tc
