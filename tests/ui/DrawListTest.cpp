/*
 * Checks what the UI hands to a renderer: it builds small canvases in a UITestScene, calls
 * BuildDrawList and reads back the vertices, commands and texture pages. Sprites come from one
 * shared JSON collection, which is registered per scene and painted into atlas pages only when the
 * scene is created as a painting one. Each BuildDrawList call replaces the list's contents, so a
 * test can change a component, rebuild into the same list and compare. The first test uses the
 * painter alone, and the last advances a particle system with Update between builds.
 */
#include "UITestScene.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/SpriteReferenceCollector.h"
#include "engine/ui/UIParticleSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace tc;

namespace {

// The tests depend on these numbers and on the order of the entries: the panel is fetched as the
// second sprite, its border of 20 fixes the sliced corners, and the dot is opaque at its middle.
// It is parsed during static initialisation, so malformed text would throw before any test runs.
const nlohmann::json kCollection = nlohmann::json::parse(R"({
  "sprites": [
    {"name": "dot", "size": [32, 32], "shapes": [{"shape": "circle", "radius": 12, "fill": "#ff0000"}]},
    {"name": "panel", "size": [64, 64], "border": [20, 20, 20, 20],
     "shapes": [{"shape": "roundRect", "rect": [4, 4, 56, 56], "radius": 16, "fill": {"top": "#ffffff", "bottom": "#000000"},
                 "outline": 3, "outlineColor": "#0000ff"}]}
  ]})");

// Returns the box around a run of vertices. The run must lie inside the list and hold at least one
// vertex, since an empty one leaves the starting extremes in place and yields a negative size.
UIRect Bounds(const UIDrawList& list, std::size_t first, std::size_t count) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = first; i < first + count; ++i) {
        lo = glm::min(lo, glm::vec2(list.vertices[i].x, list.vertices[i].y));
        hi = glm::max(hi, glm::vec2(list.vertices[i].x, list.vertices[i].y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST(DrawListTest, PainterDrawsShapesWithSoftEdgesGradientsAndOutlines) {
    SpritePainter painter(32, 32, nullptr);
    ASSERT_TRUE(
        painter.Paint(nlohmann::json::parse(R"({"shape": "circle", "radius": 12.3, "fill": "#ff0000"})")));
    EXPECT_EQ(painter.Pixel(16, 16), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(painter.Pixel(0, 0).a, 0.0f);
    // The circle is centred at 16, so its rim lies at x = 28.3 and cuts through the pixel that
    // spans 28 to 29. A pixel wholly inside or outside would be fully opaque or clear and show no
    // soft edge.
    float edge = painter.Pixel(16 + 12, 16).a; // the rim is partly covered
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    // An unknown shape is reported through the return value.
    EXPECT_FALSE(painter.Paint(nlohmann::json::parse(R"({"shape": "blob"})")));

    SpritePainter panel(64, 64, nullptr);
    panel.Paint(kCollection["sprites"][1]["shapes"][0]);
    // Painter rows count downwards from the top, so row 8 lies near the white end of the gradient
    // and row 56 near the black end.
    EXPECT_GT(panel.Pixel(32, 8).r, panel.Pixel(32, 56).r); // lighter at the top
    glm::vec4 rim = panel.Pixel(32, 1);                     // in the 3-pixel outline around the shape
    // The shape's rectangle starts at 4 and the outline reaches 3 pixels further out, to 1, so row
    // 1 is the outermost outline row. It must show the outline's blue and none of the gradient.
    EXPECT_GT(rim.b, 0.9f);
    EXPECT_LT(rim.r, 0.1f);
}

TEST(DrawListTest, SpritesKeepSizesHeadlessAndMissingOnesAreLogged) {
    UITestScene headless(false), painted(true);
    for (UITestScene* s : {&headless, &painted})
        s->ui->Sprites().Add("UI/Sprites/Test", kCollection);
    const Sprite* a = headless.ui->Sprites().Find("UI/Sprites/Test#panel");
    const Sprite* b = painted.ui->Sprites().Find("UI/Sprites/Test#panel");
    ASSERT_TRUE(a && b);
    // Layout reads sizes and texture coordinates, so they must be the same whether or not pixels
    // exist. Only the pixel buffer differs between the two scenes.
    EXPECT_EQ(a->size, b->size);
    EXPECT_EQ(a->uv, b->uv);
    EXPECT_TRUE(headless.ui->Sprites().Atlas().Pages()[0]->pixels.empty());
    EXPECT_FALSE(painted.ui->Sprites().Atlas().Pages()[0]->pixels.empty());

    // Painted, untextured graphics draw from a white texel of the page, so they batch with sprites.
    auto* canvas = painted.RootCanvas("Canvas", 0);
    painted.Element(canvas, "Plain", {0, 0}, {0.5f, 0.5f})->AddComponent<Image>();
    painted.Element(canvas, "Picture", {0.5f, 0.5f}, {1, 1})
        ->AddComponent<Image>()
        ->SetSprite("UI/Sprites/Test#dot");
    UIDrawList list;
    painted.ui->BuildDrawList(list);
    // The plain image and the sprite share one command only because both draw from the same atlas
    // page.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.kind, UITextureKind::AtlasPage);
    const UITexturePage& page = *list.pages.at(0);
    const UIVertex& v = list.vertices[0];
    // Turns the first vertex's texture coordinates into a byte offset: whole row times page width
    // plus whole column, times four bytes per pixel. On a page 256 wide, row 2 and column 3 give
    // (2 * 256 + 3) * 4 = 2060, and the alpha byte is at 2063.
    std::size_t texel = (std::size_t(v.v * float(page.height)) * std::size_t(page.width) +
                         std::size_t(v.u * float(page.width))) *
                        4;
    EXPECT_EQ(page.pixels.at(texel + 3), 255);

    // The capture has to exist before the failing lookup. The logged name is just the part after
    // the '#'.
    LogCapture capture;
    EXPECT_EQ(headless.ui->Sprites().Find("UI/Sprites/Test#nothing"), nullptr);
    EXPECT_TRUE(capture.Contains("Can't find target sprite. name: nothing"));
}

// A sprite is painted when a graphic first takes it: the others keep their places but cost
// nothing.
TEST(DrawListTest, SpritesArePaintedWhenFirstTaken) {
    UITestScene s(true);
    const SpriteReferenceCollector* collection = s.ui->Sprites().Add("UI/Sprites/Test", kCollection);
    const Sprite* dot = collection->FindSprite("dot");
    const Sprite* panel = collection->FindSprite("panel");
    ASSERT_TRUE(dot && panel);
    EXPECT_FALSE(collection->Painted(*dot));
    EXPECT_FALSE(collection->Painted(*panel));

    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* image = s.Element(canvas, "Dot", {0, 0}, {1, 1})->AddComponent<Image>();
    image->SetSprite("UI/Sprites/Test#dot");
    EXPECT_TRUE(collection->Painted(*dot));
    EXPECT_FALSE(collection->Painted(*panel));
    const UITexturePage& page = *s.ui->Sprites().Atlas().Pages()[0];
    auto alphaAt = [&](const Sprite& sprite) { // the middle of the sprite's place
        // The coordinates hold one corner in x and y and the opposite corner in z and w, so their
        // mean is the middle of the sprite's place.
        int x = int((sprite.uv.x + sprite.uv.z) * 0.5f * float(page.width));
        int y = int((sprite.uv.y + sprite.uv.w) * 0.5f * float(page.height));
        return page.pixels.at((std::size_t(y) * page.width + x) * 4 + 3);
    };
    EXPECT_EQ(alphaAt(*dot), 255);
    // The panel already has its place on the page, but its pixels are still clear.
    EXPECT_EQ(alphaAt(*panel), 0);
    // The page's rows in use reach past both places (padding included), painted or not.
    EXPECT_GE(page.usedHeight, int(std::max(dot->uv.w, panel->uv.w) * float(page.height)) + 1);

    // Drawn, or taken again, nothing is painted twice; a new picture paints just itself.
    UIDrawList list;
    s.ui->BuildDrawList(list);
    std::uint64_t version = page.version;
    image->SetSprite("UI/Sprites/Test#dot");
    s.ui->BuildDrawList(list);
    // The version moves when the page's pixels change, so an equal value shows that neither
    // drawing nor taking the same sprite again painted anything.
    EXPECT_EQ(page.version, version);
    image->SetSprite(panel);
    EXPECT_TRUE(collection->Painted(*panel));
    // No draw list has been built since the new sprite was set, so it is setting the sprite that
    // paints it, not drawing.
    EXPECT_EQ(page.version, version + 1);
    EXPECT_GT(alphaAt(*panel), 0);
}

TEST(DrawListTest, FilledImagesCoverTheirFractionAndEffectsSplitCommands) {
    UITestScene s;
    s.ui->Sprites().Add("UI/Sprites/Test", kCollection);
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* bar = s.Element(canvas, "Bar", {0, 0}, {0, 0});
    auto* brt = bar->GetComponent<RectTransform>();
    brt->SetPivot({0, 0});
    brt->SetSizeDelta({200, 20});
    auto* image = bar->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);

    UIDrawList list;
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // A quarter of the 200-unit width is 50, measured from the left. Fill origin 1 below measures
    // it from the right, so the box starts at 150.
    EXPECT_EQ(Bounds(list, 0, 4), (UIRect{0, 0, 50, 20}));
    image->SetFillOrigin(1);
    s.ui->BuildDrawList(list);
    EXPECT_EQ(Bounds(list, 0, 4), (UIRect{150, 0, 50, 20}));

    // Radial: a quarter from the top, clockwise, covers the top-right quadrant.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(2);
    s.ui->BuildDrawList(list);
    // The centre of the 200 by 20 bar is (100, 10) and y grows upwards, so the top-right quadrant
    // starts at the centre and is 100 by 10.
    EXPECT_EQ(Bounds(list, 0, list.vertices.size()), (UIRect{100, 10, 100, 10}));
    image->SetFillAmount(0.0f);
    s.ui->BuildDrawList(list);
    EXPECT_TRUE(list.vertices.empty());

    // Two plain images batch into one command; grey-scale on the second splits it.
    image->SetType(Image::Type::Simple);
    auto* other = s.Element(canvas, "Other", {0.5f, 0.5f}, {0.6f, 0.6f})->AddComponent<Image>();
    s.ui->BuildDrawList(list);
    EXPECT_EQ(list.commands.size(), 1u);
    other->SetGreyScale(1.0f);
    other->SetNegative(2.0f); // clamped
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].greyScale, 1.0f);
    EXPECT_EQ(list.commands[1].negative, 1.0f);
    // Six indices are the two triangles of one quad, so the second command holds the second image
    // alone.
    EXPECT_EQ(list.commands[1].indexCount, 6u);
}

TEST(DrawListTest, SlicedImagesKeepTheirBordersAndGroupsFadeAndClip) {
    UITestScene s;
    s.ui->Sprites().Add("UI/Sprites/Test", kCollection);
    auto* canvas = s.RootCanvas("Canvas", 0);
    auto* panel = s.Element(canvas, "Panel", {0, 0}, {0, 0});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->SetPivot({0, 0});
    prt->SetSizeDelta({300, 100});
    auto* image = panel->AddComponent<Image>();
    image->SetSprite("UI/Sprites/Test#panel");
    image->SetType(Image::Type::Sliced);
    UIDrawList list;
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.vertices.size(), 36u);                      // nine quads
    EXPECT_EQ(Bounds(list, 0, 4), (UIRect{0, 0, 20, 20}));     // bottom-left corner at native size
    // Quads go row by row from the bottom left, so the centre is the fifth and starts at vertex 4
    // * 4 = 16. It gets what the borders leave: 300 - 40 = 260 by 100 - 40 = 60.
    EXPECT_EQ(Bounds(list, 16, 4), (UIRect{20, 20, 260, 60})); // the centre stretches
    ASSERT_EQ(list.pages.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.id, list.pages[0]->id);

    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    image->SetColor({1, 1, 1, 0.5f});
    s.ui->BuildDrawList(list);
    // Alpha sits in the top byte. The image's 0.5 times the group's 0.5 is 0.25, and 0.25 * 255 =
    // 63.75 rounds to 64.
    EXPECT_EQ(list.vertices[0].rgba >> 24, 64u); // 0.5 x 0.5
    group->SetAlpha(0.0f);
    s.ui->BuildDrawList(list);
    EXPECT_TRUE(list.vertices.empty());
    // The group also covers children of the panel, so leaving it at 0 would hide the viewer added
    // below.
    group->SetAlpha(1.0f);

    // A render texture below a mask draws clipped to the mask's rectangle.
    panel->AddComponent<RectMask>();
    auto* raw = s.Element(panel, "Viewer", {0, 0}, {1, 1})->AddComponent<RawImage>();
    s.ui->BuildDrawList(list);
    EXPECT_EQ(list.commands.size(), 1u); // no texture id yet: nothing drawn
    raw->SetTextureId(7);
    s.ui->BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].texture.kind, UITextureKind::RenderTexture);
    EXPECT_EQ(list.commands[1].texture.id, 7);
    EXPECT_EQ(list.commands[1].clip, (UIClipRect{true, 0, 0, 300, 100}));
    // The mask clips what lies below it, not the panel that carries it.
    EXPECT_FALSE(list.commands[0].clip.enabled);
}

TEST(DrawListTest, UIParticlesBurstLiveTheirLifeAndStopOnRequest) {
    UITestScene s;
    // The ranges have equal ends and the rate is 0, so the count and lifetime are fixed: one burst
    // of 12 that lives exactly one second. Widening a range or adding a rate would break the
    // counts below.
    auto prefab = Prefab::Parse(
        "fx", R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Sparkles", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "UIParticleSystem", "burst": 12, "rate": 0, "life": [1, 1], "speed": [0, 0], "gravity": [0, 0],
         "startSize": [10, 10], "loop": false, "duration": 2}]}]})");
    SceneObject* root = s.context.scene.Instantiate(*prefab);
    auto* fx = root->GetTransform().Find("Sparkles")->Object().GetComponent<UIParticleSystem>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 12u);
    UIDrawList list;
    s.ui->BuildDrawList(list);
    // Each particle is one quad, so 12 particles give 48 vertices.
    EXPECT_EQ(list.vertices.size(), 48u);
    // Every particle starts inside the element and fades towards the end colour.
    for (const auto& v : list.vertices) {
        // The element is 100 wide around x = 360, so particle centres lie within 50 of it. The
        // extra 8 covers the half diagonal of a 10-unit quad, about 7.1, so the bound holds even
        // for a turned one.
        EXPECT_GE(v.x, 360 - 50 - 8);
        EXPECT_LE(v.x, 360 + 50 + 8);
    }
    for (int i = 0; i < 30; ++i)
        s.ui->Update(s.context.input, 1.0f / 60.0f);
    s.ui->BuildDrawList(list);
    EXPECT_LT(list.vertices[0].rgba >> 24, 255u);
    // Together with the 30 updates above this makes 70 frames, about 1.17 s. That is past the
    // particles' life but short of the system's duration of 2, so they vanish from age and not
    // because the system ended.
    for (int i = 0; i < 40; ++i)
        s.ui->Update(s.context.input, 1.0f / 60.0f);
    EXPECT_EQ(fx->ParticleCount(), 0u); // one second of life is over
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 12u);
    // Passing true also removes the living particles at once instead of letting them run out.
    fx->Stop(true);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsPlaying());
}

} // namespace
