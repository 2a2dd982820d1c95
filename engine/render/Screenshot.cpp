/*
 * Reads a rectangle of pixels back from OpenGL and encodes RGBA images as PNG files.
 * ReadFramebuffer returns pixels sized to pass the check in WritePng; for a zero or negative size
 * it returns an empty image, which WritePng refuses with false. Reading needs a current GL
 * context, writing does not.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>

// The one translation unit that holds stb_image_write's code; it is not warning-clean.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace tc {

bool Screenshot::WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 4)
        return false;
    // The error code overload keeps a folder failure from throwing; a folder that could not be
    // made shows up as a failed write below.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

RgbaImage Screenshot::ReadFramebuffer(int x, int y, int width, int height) {
    RgbaImage image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
    // With alignment 1 GL pads no row end, which matches the buffer of width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    const std::size_t row = std::size_t(width) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // takes source row 2.
    for (int r = 0; r < height; ++r)
        std::memcpy(image.pixels.data() + std::size_t(r) * row,
                    bottomUp.data() + std::size_t(height - 1 - r) * row, row);
    // The window has no use for alpha; a PNG with holes would look broken.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

} // namespace tc
