#include "HudFixture.h"

#include "tests/support/DrawnFixture.h"

#include <filesystem>

using namespace tc;
using namespace tc::game;

namespace {

// The HUD drawn for real over a plain sky: the main menu during play and the level-finish form.
// Each test skips itself when there is no display; the pictures go to the build's screenshots.
class HudScreenshotTest : public tc::testing::DrawnFixture<HudFixture> {
protected:
    void SetUp() override {
        DrawnFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            AddSky();
    }
    RgbaImage Shoot(const char* name) {
        return DrawnFixture::Shoot(std::filesystem::path(TC_HUD_SHOT_DIR) / name);
    }
    // The colour at a point in reference pixels (origin bottom left).
    static glm::ivec3 Pixel(const RgbaImage& image, float x, float y) {
        int px = int(x / 720.f * float(image.width)),
            py = image.height - 1 - int(y / 1280.f * float(image.height));
        const std::uint8_t* p = &image.pixels[(std::size_t(py) * image.width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of a rectangle (reference pixels) that are close to a colour.
    static int Count(const RgbaImage& image, glm::vec4 rect, glm::ivec3 colour, int tolerance = 40) {
        int n = 0;
        for (float y = rect.y; y < rect.y + rect.w; y += 2.f)
            for (float x = rect.x; x < rect.x + rect.z; x += 2.f) {
                glm::ivec3 d = glm::abs(Pixel(image, x, y) - colour);
                n += d.r < tolerance && d.g < tolerance && d.b < tolerance;
            }
        return n;
    }
    void PlayState() {
        flow->priceLists[0] = {40, 90};
        flow->priceLists[1] = {2500};
        flow->priceLists[2] = {};
        player->SetGold(BigInteger(12345));
        player->SetDiamond(BigInteger(45));
        player->SetSpeedLevel(1);
        player->SetCountLevel(0);
        player->ThemeProgress[0] = 4;
        for (int t = 0; t < 3; ++t)
            flow->costs[t] = flow->PriceAt(t, t == 0 ? 1 : 0);
        menu = OpenMainMenu();
        menu->SetInteractiveButtonsState(true);
        FireLevelEvents();
        Step(30);
    }

    MainMenuForm* menu = nullptr;
};

const glm::ivec3 kSky{107, 184, 115};

TEST_F(HudScreenshotTest, MainMenuDuringPlay) {
    PlayState();
    RgbaImage image = Shoot("hud-main-menu.png");
    ASSERT_GT(image.width, 0);
    // The sky shows through the middle; the upgrade row and the top bar cover it.
    EXPECT_GT(Count(image, {260, 600, 200, 100}, kSky), 200);
    EXPECT_EQ(Count(image, {270, 100, 180, 100}, kSky), 0);
    // Gold amount in gold yellow, the affordable speed upgrade in colour, the MAX one grey.
    EXPECT_GT(Count(image, {90, 1195, 150, 55}, {255, 210, 58}), 20);
    glm::ivec3 speed = Pixel(image, 40, 200), capacity = Pixel(image, 496, 200);
    EXPECT_GT(speed.b - speed.r, 60) << "blue face";
    EXPECT_LT(std::abs(capacity.r - capacity.b), 30) << "grey face";
}

TEST_F(HudScreenshotTest, GameFinishForm) {
    PlayState();
    menu->SetInteractiveButtonsState(false);
    flow->level.diamond_reward = 12;
    OpenFinishForm();
    StepSeconds(3.2f);
    RgbaImage image = Shoot("hud-game-finish.png");
    ASSERT_GT(image.width, 0);
    // The shade darkens the sky at the edges; the panel is light in the middle.
    glm::ivec3 edge = Pixel(image, 20, 640);
    EXPECT_LT(edge.g, kSky.g / 2);
    EXPECT_GT(Count(image, {100, 400, 520, 40}, {255, 244, 220}), 50);
    // The reward in cyan.
    EXPECT_GT(Count(image, {260, 375, 200, 70}, {94, 231, 255}), 20);
}

} // namespace
