/*
 * Checks text measuring, wrapping, drawing, placeholder formatting and UTF-8 decoding. The first
 * three build one label through MakeText and compare it with the metrics of the bold face, so they
 * hold for whatever font is loaded. The last two call static functions and need no scene.
 */
#include "UITestScene.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIMeshSink.h"

#include <gtest/gtest.h>

using namespace tc;

namespace {

// The scene owns the returned component, so it must not be used after s is gone. No style is set
// here, which means the tests that compare with the bold face also rely on bold being the default.
Text* MakeText(UITestScene& s, const std::string& content, float size, float width = 300) {
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* o = s.context.scene.CreateObject("Label", &canvas->GetTransform());
    o->AddComponent<RectTransform>()->SetSizeDelta({width, 200});
    auto* t = o->AddComponent<Text>();
    t->SetText(content);
    t->SetFontSize(size);
    return t;
}

TEST(TextTest, PreferredWidthIsTheSumOfAdvancesAndScalesWithSize) {
    UITestScene s;
    Text* t = MakeText(s, "Lv.12", 40);
    const Font* font = s.ui->Fonts().Face(FontStyle::Bold);
    ASSERT_NE(font, nullptr);
    // Kerning belongs to a pair of neighbours, so the last character adds its advance alone.
    float sum = 0.0f;
    const std::string text = "Lv.12";
    for (std::size_t i = 0; i < text.size(); ++i)
        sum += font->Advance(std::uint32_t(text[i]), 40) +
               (i + 1 < text.size() ? font->Kerning(std::uint32_t(text[i]), std::uint32_t(text[i + 1]), 40)
                                    : 0.0f);
    EXPECT_NEAR(t->PreferredWidth(), sum, 0.01f);
    EXPECT_GT(t->PreferredWidth(), 40.0f);

    float w40 = t->PreferredWidth();
    t->SetFontSize(80);
    EXPECT_NEAR(t->PreferredWidth(), 2 * w40, 2.0f);
    // A wider string is wider; the outline adds to both sides; empty text has no width.
    t->SetFontSize(40);
    t->SetText("Lv.123");
    EXPECT_GT(t->PreferredWidth(), w40);
    float plain = t->PreferredWidth();
    t->SetOutline(3, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(t->PreferredWidth(), plain + 6);
    t->SetText("");
    // The outline of 3 is still set, yet an empty text measures 0 and not 6.
    EXPECT_EQ(t->PreferredWidth(), 0.0f);
}

TEST(TextTest, WrapBreaksAtSpacesWithinTheWidthAndNewlinesAlways) {
    UITestScene s;
    Text* t = MakeText(s, "NOT ENOUGH DIAMONDS", 40, 260);
    float oneLine = t->PreferredWidth();
    ASSERT_GT(oneLine, 260.0f);
    // Without wrapping, a text wider than its rectangle still stays on one line.
    EXPECT_EQ(t->LineCount(), 1);
    t->SetWrap(true);
    EXPECT_GE(t->LineCount(), 2);
    const Font* font = s.ui->Fonts().Face(FontStyle::Bold);
    // The first line takes ascent minus descent, and each further line adds one line height.
    EXPECT_NEAR(t->PreferredHeight(),
                float(t->LineCount() - 1) * font->LineHeight(40) + font->Ascent(40) - font->Descent(40),
                0.01f);
    t->SetWrap(false);
    t->SetText("A\nB\n\nC");
    // The empty line between the two newlines counts as well.
    EXPECT_EQ(t->LineCount(), 4);
}

TEST(TextTest, DrawsCentredGlyphQuadsWithTheOutlineUnderneath) {
    UITestScene s;
    Text* t = MakeText(s, "AB", 40);
    t->SetOutline(2, {0, 0, 0, 1});
    t->SetColor({1, 1, 0, 1});
    UIDrawList list;
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.vertices.size(), 16u); // 2 glyphs x (outline + fill)
    // Outline quads come first, in the outline colour.
    EXPECT_EQ(list.vertices[0].rgba, PackRgba8(0, 0, 0, 255));
    // Each glyph quad has four vertices, so the two outline quads fill 0 to 7 and the fill starts
    // at 8.
    EXPECT_EQ(list.vertices[8].rgba, PackRgba8(255, 255, 0, 255));
    float minX = 1e9f, maxX = -1e9f;
    for (std::size_t i = 8; i < 16; ++i) {
        minX = std::min(minX, list.vertices[i].x);
        maxX = std::max(maxX, list.vertices[i].x);
    }
    // The label sits in the middle of the 720 wide canvas. Glyph shapes do not fill their advances
    // evenly, hence the wide tolerance.
    EXPECT_NEAR((minX + maxX) * 0.5f, 360.0f, 4.0f);
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture.kind, UITextureKind::AtlasPage);
    ASSERT_EQ(list.pages.size(), 1u);
    EXPECT_TRUE(list.pages[0]->pixels.empty()); // headless: metrics without pixels
}

TEST(TextTest, FormatFillsNumberedPlaceholdersAndSurvivesBadPatterns) {
    EXPECT_EQ(TextFormat::Format("Lv.{0}", 3), "Lv.3");
    EXPECT_EQ(TextFormat::Format("{0}%", 45), "45%");
    EXPECT_EQ(TextFormat::Format("{1}/{0}", 2, 7), "7/2");
    LogCapture capture;
    // A placeholder without a matching argument leaves the pattern as it stands, and so does an
    // unclosed brace.
    EXPECT_EQ(TextFormat::Format("Lv.{1}", 3), "Lv.{1}");
    EXPECT_EQ(TextFormat::Format("Lv.{", 3), "Lv.{");
}

TEST(TextTest, Utf8DecodingReplacesMalformedBytes) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xFF";
    std::size_t i = 0;
    EXPECT_EQ(Font::NextCodepoint(s, i), U'a');
    EXPECT_EQ(Font::NextCodepoint(s, i), 0xE9u);
    EXPECT_EQ(Font::NextCodepoint(s, i), 0x20ACu);
    // The byte 0xFF can never occur in UTF-8. It yields the replacement character and is consumed,
    // so the index ends exactly at 1 + 2 + 3 + 1 = 7.
    EXPECT_EQ(Font::NextCodepoint(s, i), 0xFFFDu);
    EXPECT_EQ(i, s.size());
    const std::string cut = "\xE2\x82";
    i = 0;
    EXPECT_EQ(Font::NextCodepoint(cut, i), 0xFFFDu);
    // The sequence announces three bytes but has two; the decoder must not step past the end.
    EXPECT_LE(i, cut.size());
}

} // namespace
