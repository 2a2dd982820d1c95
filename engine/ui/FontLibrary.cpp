#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace tc {

namespace {
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::uint64_t GlyphKey(FontStyle style, int size, int outline, std::uint32_t cp) {
    return (std::uint64_t(style) << 60) | (std::uint64_t(std::clamp(outline, 0, 255)) << 52) |
           (std::uint64_t(std::clamp(size, 0, 4095)) << 40) | cp;
}
} // namespace

FontLibrary::FontLibrary(UIAtlas& atlas) : m_Atlas(atlas) {}
FontLibrary::~FontLibrary() = default;

FontStyle FontLibrary::ParseStyle(std::string_view name) {
    return name == "bold" || name == "Bold" ? FontStyle::Bold : FontStyle::Regular;
}

const Font* FontLibrary::Face(FontStyle style) {
    int i = int(style);
    if (!m_Tried[i]) {
        m_Tried[i] = true;
        m_Faces[i] = Font::Load(kFontFiles[i]);
    }
    return m_Faces[i].get();
}

const UIGlyph& FontLibrary::Glyph(FontStyle style, int pixelSize, int outline, std::uint32_t codepoint) {
    auto key = GlyphKey(style, pixelSize, outline, codepoint);
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end())
        return it->second;
    UIGlyph& glyph = m_Glyphs[key];
    if (const Font* font = Face(style))
        Bake(*font, pixelSize, outline, codepoint, glyph);
    return glyph;
}

void FontLibrary::Bake(const Font& font, int pixelSize, int outline, std::uint32_t codepoint,
                       UIGlyph& glyph) {
    int x0, y0, x1, y1;
    font.GlyphBox(codepoint, float(pixelSize), x0, y0, x1, y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0)
        return;
    int pad = outline > 0 ? outline + 1 : 0;
    int w = gw + 2 * pad, h = gh + 2 * pad;
    // y0 is the top in stb's y-down box: flip to y up.
    glyph.quad = {float(x0 - pad), float(-y1 - pad), float(w), float(h)};
    glyph.empty = false;
    // Fill and outline share one block so a glyph draws from one page.
    UIAtlas::Place fill = m_Atlas.Allocate(outline > 0 ? w * 2 + 2 : w, h);
    fill.width = w;
    UIAtlas::Place line = fill;
    if (outline > 0)
        line.x = fill.x + w + 2;
    auto uv = [](const UIAtlas::Place& p) {
        float pw = float(p.texture->width), ph = float(p.texture->height);
        return glm::vec4(p.x / pw, p.y / ph, (p.x + p.width) / pw, (p.y + p.height) / ph);
    };
    glyph.texture = {UITextureKind::AtlasPage, fill.page};
    glyph.fillUv = uv(fill);
    glyph.outlineUv = uv(line);
    if (!m_Atlas.PaintsPixels())
        return;
    std::vector<std::uint8_t> coverage(std::size_t(w) * h, 0);
    font.RenderGlyph(codepoint, float(pixelSize), coverage.data() + pad * w + pad, gw, gh, w);
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4 + 3] = coverage[i];
    m_Atlas.Write(fill, rgba.data());
    if (outline <= 0)
        return;
    // Dilate the coverage by the outline width with a soft disc edge. The disc's weights are the
    // same for every pixel: worked out once, the big title glyphs of the first frame bake quickly.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> disc;
    const float r = float(outline);
    for (int dy = -outline - 1; dy <= outline + 1; ++dy)
        for (int dx = -outline - 1; dx <= outline + 1; ++dx)
            if (float weight = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                weight > 0.f)
                disc.push_back({dx, dy, weight});
    // Each covered pixel spreads its coverage over the disc, so the empty margins cost nothing.
    // A pixel whose eight neighbours are all at least as covered adds only to itself: whatever
    // it reaches, the neighbour towards it reaches nearer, with as much.
    std::vector<float> best(coverage.size(), 0.0f);
    auto at = [&](int x, int y) {
        return coverage[std::size_t(y) * w + x];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t c = at(x, y);
            if (c == 0)
                continue;
            float& self = best[std::size_t(y) * w + x];
            if (x > 0 && y > 0 && x + 1 < w && y + 1 < h && at(x - 1, y - 1) >= c && at(x, y - 1) >= c &&
                at(x + 1, y - 1) >= c && at(x - 1, y) >= c && at(x + 1, y) >= c && at(x - 1, y + 1) >= c &&
                at(x, y + 1) >= c && at(x + 1, y + 1) >= c) {
                self = std::max(self, float(c));
                continue;
            }
            for (const Tap& tap : disc) {
                int tx = x + tap.dx, ty = y + tap.dy;
                if (tx < 0 || tx >= w || ty < 0 || ty >= h)
                    continue;
                float& target = best[std::size_t(ty) * w + tx];
                target = std::max(target, c * tap.weight);
            }
        }
    }
    for (std::size_t i = 0; i < best.size(); ++i)
        rgba[i * 4 + 3] = std::uint8_t(best[i] + 0.5f);
    m_Atlas.Write(line, rgba.data());
}

} // namespace tc
