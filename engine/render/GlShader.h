#pragma once

#include <epoxy/gl.h>

#include <string>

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
    GLuint Id() const { return m_Program; }
    void Use() const { glUseProgram(m_Program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

private:
    GLuint m_Program = 0;
};

} // namespace tc
