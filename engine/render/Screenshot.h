#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tc {

// An RGBA8 image, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Screenshot {
public:
    // Writes the image as PNG (creating the folder); false when it can't.
    static bool WritePng(const std::filesystem::path& file, const Image& image);
    // Reads the rectangle of the current read framebuffer (origin bottom left) into a top-down image.
    static Image ReadFramebuffer(int x, int y, int width, int height);
};

} // namespace tc
