#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInstall.h"
#include "tests/support/DrawnFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tc {
namespace {

// The engine's UI alone, with no game forms, for the window and renderer to draw.
class UiWorld : public ::testing::Test {
protected:
    void SetUp() override { ui = InstallUI(context, UISystem::Options{.paintPixels = m_PaintUI}); }
    void TearDown() override {
        context.scene.DestroyAll();
        ui.reset();
    }

    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui;
    bool m_PaintUI = false;
};

using UiOverlayTest = tc::testing::DrawnFixture<UiWorld>;

// The real UI's draw list over a 3D pass: solid images, painted glyphs, a render texture.
TEST_F(UiOverlayTest, UiSystemDrawListShowsOverTheScene) {
    auto* main = context.scene.CreateObject("Main")->AddComponent<Camera>();
    main->SetBackgroundColor({0, 0, 0, 1});
    main->SetCullingMask(1u);
    auto* viewer = context.scene.CreateObject("Model Camera")->AddComponent<Camera>();
    viewer->SetTargetTexture(RenderTexture::Create(128, 128));
    viewer->SetBackgroundColor({0, 0, 1, 1});
    viewer->SetCullingMask(1u << 6);

    auto* canvas = context.scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto element = [&](const char* name, glm::vec2 lo, glm::vec2 hi) {
        auto* o = context.scene.CreateObject(name, &canvas->GetTransform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({0, 0});
        rt->SetAnchors(lo, hi);
        return o;
    };
    element("Panel", {0.f, 0.f}, {0.5f, 0.25f})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    element("Viewer", {0.5f, 0.f}, {1.f, 0.25f})
        ->AddComponent<RawImage>()
        ->SetTextureId(viewer->TargetTexture()->Id());
    auto* label = element("Label", {0.f, 0.5f}, {1.f, 0.75f})->AddComponent<Text>();
    label->SetText("Lv.12");
    label->SetFontSize(120);
    label->SetColor({1, 1, 1, 1});

    UIDrawList list;
    ui->BuildDrawList(list);
    ASSERT_FALSE(list.commands.empty());
    RgbaImage image = shot.Draw(context.scene, list);
    Screenshot::WritePng(std::filesystem::path(TC_RENDER_SHOT_DIR) / "ui-overlay.png", image);

    auto pixel = [&](float x, float y) {
        int px = int(x / 720.f * float(image.width)),
            py = image.height - 1 - int(y / 1280.f * float(image.height));
        const std::uint8_t* p = &image.pixels[(std::size_t(py) * image.width + px) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(pixel(180, 160), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixel(540, 160), glm::ivec3(0, 0, 255));
    // The label paints white glyph pixels in its band and nothing elsewhere above the panels.
    int white = 0;
    for (int y = image.height / 4; y < image.height / 2; ++y)
        for (int x = 0; x < image.width; ++x)
            white += image.pixels[(std::size_t(y) * image.width + x) * 4] > 200;
    EXPECT_GT(white, 200);
    EXPECT_EQ(pixel(360, 1200), glm::ivec3(0, 0, 0));
}

// The first frame of the UI alone builds none of the scene's shaders; pictures painted on later
// frames reach the screen through the rows they wrote, beside and below those already up.
TEST_F(UiOverlayTest, PicturesPaintedOnLaterFramesReachTheScreen) {
    // Red and green share a shelf of the atlas; blue, taller, starts the next one.
    ui->Sprites().Add("UI/Sprites/Test", nlohmann::json::parse(R"({"sprites": [
        {"name": "red", "size": [60, 60], "shapes": [{"shape": "roundRect", "rect": [0, 0, 60, 60], "radius": 0, "fill": "#ff0000"}]},
        {"name": "green", "size": [60, 60], "shapes": [{"shape": "roundRect", "rect": [0, 0, 60, 60], "radius": 0, "fill": "#00ff00"}]},
        {"name": "blue", "size": [60, 200], "shapes": [{"shape": "roundRect", "rect": [0, 0, 60, 200], "radius": 0, "fill": "#0000ff"}]}
    ]})"));
    auto* canvas = context.scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto picture = [&](const char* sprite, float left, float right) {
        auto* o = context.scene.CreateObject(sprite, &canvas->GetTransform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({0, 0});
        rt->SetAnchors({left, 0.25f}, {right, 0.75f});
        o->AddComponent<Image>()->SetSprite(std::string("UI/Sprites/Test#") + sprite);
    };
    auto colour = [](const RgbaImage& image, float x) { // at a fraction of the width, mid-height
        const std::uint8_t* p =
            &image.pixels[(std::size_t(image.height / 2) * image.width + int(x * float(image.width))) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };

    picture("red", 0.f, 0.3f);
    RgbaImage first = shot.Shoot(context.scene, *ui);
    EXPECT_FALSE(shot.Renderer().SceneReady());
    EXPECT_EQ(colour(first, 0.15f), glm::ivec3(255, 0, 0));
    picture("green", 0.35f, 0.65f);
    picture("blue", 0.7f, 1.f);
    RgbaImage second = shot.Shoot(context.scene, *ui);
    EXPECT_EQ(colour(second, 0.15f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(colour(second, 0.5f), glm::ivec3(0, 255, 0));
    EXPECT_EQ(colour(second, 0.85f), glm::ivec3(0, 0, 255));
    std::string error;
    EXPECT_TRUE(shot.Renderer().PrepareScene(&error)) << error;
    EXPECT_TRUE(shot.Renderer().SceneReady());
}

} // namespace
} // namespace tc
