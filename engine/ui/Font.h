#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tc {

// One TrueType face (stb_truetype). Metrics are in pixels for a given em size.
class Font {
public:
    // Loads a face from a file; nullptr (and an error in the log) when it cannot be read.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();

    float Scale(float pixelSize) const;
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const; // negative: below the baseline
    float LineHeight(float pixelSize) const;
    float Advance(std::uint32_t codepoint, float pixelSize) const;
    float Kerning(std::uint32_t left, std::uint32_t right, float pixelSize) const;
    // Pixel box of a glyph's bitmap relative to the pen on the baseline, y down.
    void GlyphBox(std::uint32_t codepoint, float pixelSize, int& x0, int& y0, int& x1, int& y1) const;
    // Renders a glyph's coverage (one byte per pixel) into a buffer with the given stride.
    void RenderGlyph(std::uint32_t codepoint, float pixelSize, std::uint8_t* out, int width, int height,
                     int stride) const;
    bool HasGlyph(std::uint32_t codepoint) const;

    // Decodes the next UTF-8 code point at i (advancing i); malformed bytes give U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace tc
