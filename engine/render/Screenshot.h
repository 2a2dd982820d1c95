#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tc {

// An RGBA8 image, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Screenshot {
public:
    // Writes the image as PNG (creating the folder); false when it can't.
    static bool WritePng(const std::filesystem::path& file, const RgbaImage& image);
    // Reads the rectangle of the current read framebuffer (origin bottom left) into a top-down image.
    static RgbaImage ReadFramebuffer(int x, int y, int width, int height);
};

} // namespace tc
