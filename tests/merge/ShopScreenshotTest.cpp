#include "ShopFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIDrawList.h"
#include "tests/support/ScreenshotWindow.h"

#include <filesystem>

namespace tc::game {
namespace {

// The shop and the new-level dialog drawn for real; skipped without a display. The pictures go
// to the build's screenshots folder.
class ShopScreenshotTest : public ShopFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!shot.OpenWindow(&error))
            GTEST_SKIP() << "no window: " << error;
        ASSERT_TRUE(shot.InitRenderer(&error)) << error;
        m_PaintUI = true;
        ShopFixture::SetUp();
        module = std::make_unique<RenderModule>(context);
        auto* camera = context.scene.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor({0.42f, 0.72f, 0.45f, 1.f});
    }
    void TearDown() override {
        if (!shot.Opened())
            return;
        ShopFixture::TearDown();
        module.reset();
        shot.Close();
    }
    RgbaImage Shoot(const char* name) {
        RgbaImage image = shot.Shoot(context.scene, *ui);
        Screenshot::WritePng(std::filesystem::path(TC_MERGE_SHOT_DIR) / name, image);
        return image;
    }
    // Pixels that differ from the sky: something was drawn over it.
    static int Drawn(const RgbaImage& image) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            n += std::abs(int(image.pixels[i + 1]) - 184) > 30 ? 1 : 0;
        return n;
    }

    tc::testing::ScreenshotWindow shot;
    std::unique_ptr<RenderModule> module;
};

TEST_F(ShopScreenshotTest, ShopAndUnlockDialog) {
    player->SetMaxUnlockedSkinLevel(6);
    player->SetDiamond(BigInteger(500));
    manager->CalculateCurrentQuickBuyPrice();
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterShopForm));
    Frames(40);
    EXPECT_GT(Drawn(Shoot("character_shop.png")), 1000);
    UIExtension::CloseUIForm(forms, UIExtension::GetUIForm(forms, UIFormId::CharacterShopForm));
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterUnlockForm, DataManager::DrFellers()[6]));
    Frames(40);
    EXPECT_GT(Drawn(Shoot("character_unlock.png")), 1000);
}

} // namespace
} // namespace tc::game
