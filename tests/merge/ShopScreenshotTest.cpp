#include "ShopFixture.h"

#include "tests/support/DrawnFixture.h"

#include <filesystem>

namespace tc::game {
namespace {

// The shop and the new-level dialog drawn for real; skipped without a display. The pictures go
// to the build's screenshots folder.
class ShopScreenshotTest : public tc::testing::DrawnFixture<ShopFixture> {
protected:
    void SetUp() override {
        DrawnFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            AddSky();
    }
    RgbaImage Shoot(const char* name) {
        return DrawnFixture::Shoot(std::filesystem::path(TC_MERGE_SHOT_DIR) / name);
    }
    // Pixels that differ from the sky: something was drawn over it.
    static int Drawn(const RgbaImage& image) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            n += std::abs(int(image.pixels[i + 1]) - 184) > 30 ? 1 : 0;
        return n;
    }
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
