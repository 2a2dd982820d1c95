#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "tests/render/TypicalScene.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tc {
namespace {

// Draws for real on whatever display there is (Xvfb in CI); skipped without one.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_Window = tc::testing::OpenHiddenWindow(540, 960, &error); // the game's window
        if (!m_Window)
            GTEST_SKIP() << "no window: " << error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
        screen.framebufferSize = m_Window->DrawableSize();
        screen.viewport = m_Window->DrawableLetterbox().viewport;
        screen.logicalSize = context.ReferenceScreen();
    }

    // The pixel at a point of the logical 720 x 1280 screen (origin bottom left).
    glm::ivec3 PixelAt(const RgbaImage& image, glm::vec2 logical) const {
        int x = int(logical.x / 720.f * float(image.width));
        int y = image.height - 1 - int(logical.y / 1280.f * float(image.height));
        const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    RgbaImage Draw(const UIDrawList* ui = nullptr) {
        renderer.Render(context.scene, ui, screen);
        return renderer.CaptureScreen(screen);
    }

    EngineContext context{tc::TestEngineOptions()};
    RenderModule module{context};
    std::unique_ptr<Window> m_Window;
    GlRenderer renderer;
    ScreenMapping screen;
};

TEST_F(GlRendererTest, FlatShadedBoxShowsLitAndShadedFacesOverTheBackground) {
    auto* camera = context.scene.CreateObject("Cam")->AddComponent<Camera>();
    camera->SetBackgroundColor({0.f, 0.f, 1.f, 1.f});
    camera->GetTransform().SetPosition({0, 0, -4});
    auto* sun = context.scene.CreateObject("Sun")->AddComponent<Light>();
    sun->SetAmbientColor({0.2f, 0.2f, 0.2f});
    sun->SetColor({1, 1, 1});
    // Light travelling along +x: the box's -x face is lit, its front face (towards the camera) is not.
    sun->GetTransform().SetEulerAngles({0, 90, 0});
    ModelPrimitive red;
    red.color = {1, 0, 0, 1};
    auto* box = context.scene.CreateObject("Box");
    box->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::BuildMesh({red})));
    box->GetTransform().SetEulerAngles({0, 45, 0}); // show the -x and -z faces to the camera

    RgbaImage image = Draw();
    ASSERT_EQ(image.width, screen.viewport.z);
    glm::ivec3 corner = PixelAt(image, {5, 5});
    EXPECT_EQ(corner, glm::ivec3(0, 0, 255));
    // Left of centre: the -x face, lit (ambient 0.2 + cos 45 deg).
    glm::ivec3 lit = PixelAt(image, {300, 640});
    // Right of centre: the -z face, turned away from the light: ambient only.
    glm::ivec3 shaded = PixelAt(image, {420, 640});
    EXPECT_NEAR(lit.r, int(255 * (0.2f + std::sqrt(0.5f))), 4);
    EXPECT_NEAR(shaded.r, int(255 * 0.2f), 4);
    EXPECT_EQ(lit.g, 0);
    EXPECT_EQ(lit.b, 0);
}

TEST_F(GlRendererTest, RenderTextureShowsThroughTheUiWithGreyScale) {
    auto* main = context.scene.CreateObject("Main")->AddComponent<Camera>();
    main->SetBackgroundColor({0, 0, 0, 1});
    main->SetCullingMask(1u << 0);
    auto* viewer = context.scene.CreateObject("Model Camera")->AddComponent<Camera>();
    viewer->SetTargetTexture(RenderTexture::Create(64, 64));
    viewer->SetBackgroundColor({0, 1, 0, 1}); // the texture is plain green
    viewer->SetCullingMask(1u << 5);

    UIDrawList ui;
    ui.referenceWidth = tc::kTestReferenceScreen.x;
    ui.referenceHeight = tc::kTestReferenceScreen.y;
    auto quad = [&](float x, float y, UITextureRef texture, float grey) {
        auto base = std::uint32_t(ui.vertices.size());
        ui.vertices.push_back({x, y, 0, 1, 0xffffffffu});
        ui.vertices.push_back({x + 200, y, 1, 1, 0xffffffffu});
        ui.vertices.push_back({x + 200, y + 200, 1, 0, 0xffffffffu});
        ui.vertices.push_back({x, y + 200, 0, 0, 0xffffffffu});
        UIDrawCommand cmd;
        cmd.texture = texture;
        cmd.firstIndex = std::uint32_t(ui.indices.size());
        cmd.indexCount = 6;
        cmd.greyScale = grey;
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            ui.indices.push_back(base + k);
        ui.commands.push_back(cmd);
    };
    UITextureRef rt{UITextureKind::RenderTexture, viewer->TargetTexture()->Id()};
    quad(100, 100, rt, 0.f);
    quad(400, 100, rt, 1.f);
    // A clipped white quad: only its lower half shows.
    quad(100, 800, UITextureRef{}, 0.f);
    ui.commands.back().clip = UIClipRect{true, 0, 0, 720, 900};

    RgbaImage image = Draw(&ui);
    EXPECT_EQ(PixelAt(image, {200, 200}), glm::ivec3(0, 255, 0));
    glm::ivec3 grey = PixelAt(image, {500, 200});
    EXPECT_NEAR(grey.r, int(0.587f * 255), 2);
    EXPECT_EQ(grey.r, grey.b);
    EXPECT_EQ(PixelAt(image, {200, 850}), glm::ivec3(255, 255, 255));
    EXPECT_EQ(PixelAt(image, {200, 950}), glm::ivec3(0, 0, 0));
    EXPECT_EQ(PixelAt(image, {650, 650}), glm::ivec3(0, 0, 0)); // the main camera's background
}

TEST_F(GlRendererTest, TypicalSceneDrawsInstancedAndSavesAScreenshot) {
    testing::BuildTypicalScene(context, module);
    UIDrawList ui;
    ui.referenceWidth = tc::kTestReferenceScreen.x;
    ui.referenceHeight = tc::kTestReferenceScreen.y;
    UITexturePage page;
    testing::BuildHud(ui, page, 60);
    RgbaImage image = Draw(&ui);
    std::filesystem::path file = std::filesystem::path(TC_RENDER_SHOT_DIR) / "typical-scene.png";
    ASSERT_TRUE(Screenshot::WritePng(file, image));
    EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
    const auto& frame = renderer.LastFrame();
    EXPECT_GT(frame.stats.drawn, 150);
    // One draw per distinct mesh, not per object.
    EXPECT_LT(renderer.LastStats().drawCalls, frame.stats.drawn / 4);
}

} // namespace
} // namespace tc

// The GL driver and D-Bus keep allocations until exit that LeakSanitizer reports as leaks; they
// are not ours, and the headless tests keep leak checking for our code.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
