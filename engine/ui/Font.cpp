/*
 * Wraps one stb_truetype face: Load reads the file and sets up the face, and the other members
 * give metrics, boxes and coverage at an em size in pixels. The constructor is private, so callers
 * get a Font from Load with m_Impl already filled. NextCodepoint stands alone and needs no face.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <stb/stb_truetype.h>

#include <cstddef>
#include <fstream>

namespace tc {

// stb_truetype does not copy the file: info points into data, so the bytes must outlive it and
// must not be reallocated after stbtt_InitFont.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Can't open font file '{}'.", path.string());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // In one read: a byte at a time, the two faces cost the first frame milliseconds.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        impl->data.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(impl->data.data()), size))
            impl->data.clear();
    }
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.empty() || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("Font file '{}' is not a TrueType font.", path.string());
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::unique_ptr<Font> font(new Font());
    font->m_Impl = std::move(impl);
    return font;
}

float Font::Scale(float pixelSize) const {
    // Pixels per font unit, measured on the em square: a 2048-unit em at 16 pixels gives 1/128.
    return stbtt_ScaleForMappingEmToPixels(&m_Impl->info, pixelSize);
}
float Font::Ascent(float pixelSize) const {
    return float(m_Impl->ascent) * Scale(pixelSize);
}
float Font::Descent(float pixelSize) const {
    return float(m_Impl->descent) * Scale(pixelSize);
}
float Font::LineHeight(float pixelSize) const {
    // Descent is negative, so subtracting it adds its depth: 900, -200 and a gap of 100 make 1200
    // units before scaling.
    return float(m_Impl->ascent - m_Impl->descent + m_Impl->lineGap) * Scale(pixelSize);
}

float Font::Advance(std::uint32_t codepoint, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_Impl->info, int(codepoint), &advance, &bearing);
    return float(advance) * Scale(pixelSize);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float pixelSize) const {
    return float(stbtt_GetCodepointKernAdvance(&m_Impl->info, int(left), int(right))) * Scale(pixelSize);
}

void Font::GlyphBox(std::uint32_t codepoint, float pixelSize, int& x0, int& y0, int& x1, int& y1) const {
    float s = Scale(pixelSize);
    // Uses the same scale as RenderGlyph, so the box gives the size of the bitmap to render.
    stbtt_GetCodepointBitmapBox(&m_Impl->info, int(codepoint), s, s, &x0, &y0, &x1, &y1);
}

void Font::RenderGlyph(std::uint32_t codepoint, float pixelSize, std::uint8_t* out, int width, int height,
                       int stride) const {
    float s = Scale(pixelSize);
    stbtt_MakeCodepointBitmap(&m_Impl->info, out, width, height, stride, s, s, int(codepoint));
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    // Index 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(&m_Impl->info, int(codepoint)) != 0;
}

std::uint32_t Font::NextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    // The caller must keep i below text.size(), as this read is unchecked. It moves i on by one
    // even for a bad byte, so a decoding loop ends.
    unsigned char c = byte(i++);
    if (c < 0x80)
        return c;
    int extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    if (extra < 0)
        return 0xfffd;
    // Keeps the lead byte's payload bits. E2 82 AC has two extra bytes, so the mask is 0x0f and cp
    // goes 0x2, 0x82, 0x20AC.
    std::uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed; the next call starts on it.
        if (i >= text.size() || (byte(i) & 0xc0) != 0x80)
            return 0xfffd;
        cp = (cp << 6) | (byte(i++) & 0x3f);
    }
    return cp;
}

} // namespace tc
