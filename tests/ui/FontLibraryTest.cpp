/*
 * Draws sample glyphs into an atlas and checks their outlines texel by texel against a slow,
 * direct calculation. Each case gives a style, size, outline width and text; BlockAlpha cuts the
 * fill and outline blocks out of the atlas page, and the test works out the expected outline from
 * the fill alone. A single texel that is off by one level fails the glyph.
 */
#include "engine/ui/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace tc;

namespace {

struct OutlineCase {
    FontStyle style;
    int size;
    int outline;
    const char* text;
};

// The alpha of a glyph's block (fill or outline) read back from its page, rows top first.
std::vector<std::uint8_t> BlockAlpha(const UITexturePage& page, glm::vec4 uv, int& w, int& h) {
    // uv holds the block's corners as fractions of the page: left and top in x and y, right and
    // bottom in z and w. Rounding instead of truncating keeps a product such as 11.9999 from
    // slipping to texel 11.
    int x0 = int(std::lround(uv.x * float(page.width))), y0 = int(std::lround(uv.y * float(page.height)));
    w = int(std::lround(uv.z * float(page.width))) - x0;
    h = int(std::lround(uv.w * float(page.height))) - y0;
    std::vector<std::uint8_t> alpha(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * w + x] = page.pixels[(std::size_t(y0 + y) * page.width + x0 + x) * 4 + 3];
    return alpha;
}

class FontOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// The outline is the fill's coverage dilated by a soft disc of the outline's radius: every texel
// the most any covered texel within reach gives it, weighted by how far inside the disc it lies.
TEST_P(FontOutlineTest, OutlineIsTheFillDilatedByASoftDisc) {
    const OutlineCase& c = GetParam();
    UIAtlas atlas(true);
    FontLibrary fonts(atlas);
    if (!fonts.Face(c.style))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    const float r = float(c.outline);
    for (const char* p = c.text; *p; ++p) {
        // Each byte is passed on as a codepoint, so the case texts have to stay plain ASCII.
        const UIGlyph& glyph = fonts.Glyph(c.style, c.size, c.outline, std::uint32_t(*p));
        ASSERT_FALSE(glyph.empty) << *p;
        const UITexturePage* page = nullptr;
        for (const auto& candidate : atlas.Pages())
            if (candidate->id == glyph.texture.id)
                page = candidate.get();
        ASSERT_NE(page, nullptr);
        int w = 0, h = 0, ow = 0, oh = 0;
        std::vector<std::uint8_t> fill = BlockAlpha(*page, glyph.fillUv, w, h);
        std::vector<std::uint8_t> outline = BlockAlpha(*page, glyph.outlineUv, ow, oh);
        // The loops below use one index for both blocks, so the sizes have to match.
        ASSERT_EQ(w, ow);
        ASSERT_EQ(h, oh);
        int wrong = 0, covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0.f;
                for (int dy = -c.outline - 1; dy <= c.outline + 1; ++dy)
                    for (int dx = -c.outline - 1; dx <= c.outline + 1; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sx >= w || sy < 0 || sy >= h)
                            continue;
                        // The weight is full up to r - 0.5 texels away and zero from r + 0.5 on.
                        // With r = 2 a texel 2 away counts half and one 3 away not at all, so a
                        // window of outline + 1 misses nothing.
                        float weight = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
                        best = std::max(best, fill[std::size_t(sy) * w + sx] * weight);
                    }
                wrong += outline[std::size_t(y) * w + x] != std::uint8_t(best + 0.5f);
                covered += outline[std::size_t(y) * w + x] > 0;
            }
        EXPECT_EQ(wrong, 0) << "glyph '" << *p << "'";
        // Two blank blocks would agree with each other, so this makes sure something was drawn.
        EXPECT_GT(covered, 0) << "glyph '" << *p << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, FontOutlineTest,
                         ::testing::Values(OutlineCase{FontStyle::Bold, 78, 5, "TIMBERCREW"},
                                           OutlineCase{FontStyle::Regular, 30, 2, "Sharpening.@g"},
                                           OutlineCase{FontStyle::Bold, 24, 1, "1.2m&%"}));

} // namespace
