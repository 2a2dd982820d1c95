/*
 * Compiles GLSL pairs into a program, or restores one from a driver binary, and reads that binary
 * back. Build and Load both hand an unchecked program to Adopt, which tests the link status and
 * swaps it in only on success, so a failed attempt leaves the program already held in place. A GL
 * context must be current for these calls and for the destructor.
 */
#include "engine/render/GlShader.h"

#include <algorithm>
#include <vector>

namespace tc {

namespace {

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so a missing log still reads as an empty C string.
        std::vector<char> log(std::size_t(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        if (error)
            *error =
                std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlShader::~GlShader() {
    if (m_Program)
        glDeleteProgram(m_Program);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Adopt(program, error);
}

// A refused binary shows as a failed link status, which Adopt checks; without an error string the
// log is dropped.
bool GlShader::Load(GLenum format, const void* data, GLsizei length) {
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, data, length);
    return Adopt(program, nullptr);
}

bool GlShader::Adopt(GLuint program, std::string* error) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> log(std::size_t(length > 0 ? length : 1));
            glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
            *error = std::string("link: ") + log.data();
        }
        glDeleteProgram(program);
        return false;
    }
    // From here on uniform locations taken from the old program are void and must be looked up
    // again.
    if (m_Program)
        glDeleteProgram(m_Program);
    m_Program = program;
    return true;
}

std::vector<std::uint8_t> GlShader::Binary(GLenum& format) const {
    GLint length = 0;
    if (m_Program)
        glGetProgramiv(m_Program, GL_PROGRAM_BINARY_LENGTH, &length);
    std::vector<std::uint8_t> binary(std::size_t(std::max(length, 0)));
    GLsizei written = 0;
    format = 0;
    if (length > 0)
        glGetProgramBinary(m_Program, length, &written, &format, binary.data());
    // Trims to what the driver wrote; a failed read gives an empty vector.
    binary.resize(std::size_t(std::max(written, 0)));
    return binary;
}

} // namespace tc
