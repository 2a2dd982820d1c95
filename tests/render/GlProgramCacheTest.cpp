/*
 * Checks that a shader program is compiled once, reloaded from disk afterwards, and compiled again
 * when its sources change or its file is damaged. Each step builds a program through a new cache,
 * asks whether it came from the file, and draws with it to see that the right program runs. The
 * steps share one folder and depend on their order, since each starts from the file the previous
 * one left.
 */
#include "engine/render/GlProgramCache.h"
#include "engine/window/Window.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tc {
namespace {

// Makes one triangle from the vertex number alone, with corners (-1, -1), (3, -1) and (-1, 3),
// which covers the whole window without a vertex buffer.
const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColor;
void main() { fragColor = uColour; }
)";
// Swaps red and blue, so the pixel itself tells which sources were used: (1, 0.5, 0) comes out as
// (0, 0.5, 1).
const char* kOtherFragment = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColor;
void main() { fragColor = uColour.bgra; }
)";

// What a program draws over the whole window with the colour (1, 0.5, 0, 1): its middle pixel.
glm::ivec4 Draws(const GlShader& shader) {
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Must come before glUniform4f, which writes to the program in use.
    shader.Use();
    glUniform4f(shader.Uniform("uColour"), 1.f, 0.5f, 0.f, 1.f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::uint8_t p[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    return {p[0], p[1], p[2], p[3]};
}

// A program is compiled once and loaded from the folder after; a damaged file or other sources
// are compiled again, and the file is written anew.
TEST(GlProgramCacheTest, LoadsWhatItCompiledBeforeAndCompilesAgainWhenTheFileIsNoGood) {
    std::string error;
    auto window = tc::testing::OpenHiddenWindow(64, 64, &error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    auto folder = std::filesystem::temp_directory_path() / "tc-program-cache-test";
    // Clears what an interrupted run may have left, or the first step could find a file and not
    // compile.
    std::filesystem::remove_all(folder);
    const glm::ivec4 orange(255, 128, 0, 255);

    struct Step {
        const char* what;
        const char* fragment;
        bool fromCache;
        glm::ivec4 colour;
    };
    // There is one file per program name. The third step replaces it, so the first sources miss in
    // the fourth step and hit again in the fifth.
    const Step steps[] = {{"first start", kFragment, false, orange},
                          {"next start", kFragment, true, orange},
                          {"other sources", kOtherFragment, false, {0, 128, 255, 255}},
                          {"the first sources again", kFragment, false, orange},
                          {"after it was written again", kFragment, true, orange}};
    for (const Step& step : steps) {
        // A new cache each time, so a hit can only come from the file.
        GlProgramCache cache(folder);
        GlShader shader;
        ASSERT_TRUE(cache.Build(shader, "flat", kVertex, step.fragment, &error)) << error;
        EXPECT_EQ(cache.LastFromCache(), step.fromCache) << step.what;
        EXPECT_EQ(Draws(shader), step.colour) << step.what;
        EXPECT_TRUE(std::filesystem::exists(folder / "flat.bin")) << step.what;
    }

    // The driver refuses a damaged binary; the sources build it instead.
    {
        // Opening for both reading and writing keeps the existing content, where writing alone
        // would empty the file. The block closes the stream, so the junk is on disk before the
        // next cache reads it.
        std::fstream file(folder / "flat.bin", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        const char junk[64] = {'x'};
        file.write(junk, sizeof junk);
    }
    GlProgramCache cache(folder);
    GlShader shader;
    ASSERT_TRUE(cache.Build(shader, "flat", kVertex, kFragment, &error)) << error;
    EXPECT_FALSE(cache.LastFromCache());
    EXPECT_EQ(Draws(shader), orange);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tc
