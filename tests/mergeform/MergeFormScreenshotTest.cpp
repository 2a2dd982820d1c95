#include "MergeFormFixture.h"

#include "engine/render/Light.h"
#include "game/workers/WorkerComponents.h"
#include "tests/support/DrawnFixture.h"

#include <filesystem>

using namespace tc;
using namespace tc::game;

namespace {

// The merge board drawn for real, viewer model included. Skips itself without a display; the
// picture goes to the build's screenshots.
class MergeFormScreenshotTest : public tc::testing::DrawnFixture<MergeFormFixture> {
protected:
    void SetUp() override {
        DrawnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterWorkerComponents(context.scene.Registry());
        // The level's sun: the viewer's model is lit by it as in the game.
        SceneObject* sun = context.scene.CreateObject("Sun");
        sun->GetTransform().SetLocalEulerAngles({50.f, -30.f, 0.f});
        sun->AddComponent<Light>()->SetAmbientColor({0.45f, 0.45f, 0.5f});
    }
    RgbaImage Shoot(const char* name) {
        return DrawnFixture::Shoot(std::filesystem::path(TC_MERGE_SHOT_DIR) / name);
    }
};

TEST_F(MergeFormScreenshotTest, BoardWithCharactersAndTheViewer) {
    SkipTutorials();
    player->SetMaxUnlockedSkinLevel(3);
    player->SetCurrentSkin(2);
    player->SetDiamond(BigInteger(250));
    player->SetMergeSlotLayoutConfigIndex(3); // the seven cells a maximum of 3 has opened
    CharacterMergeForm* form = Open();
    ASSERT_NE(form, nullptr);
    Place({0, 0, 1, 2, 3});
    Step(30);
    RgbaImage image = Shoot("merge-form.png");
    EXPECT_GT(image.width, 0);
}

TEST_F(MergeFormScreenshotTest, FirstOpeningWithTheQuickBuyGuide) {
    CharacterMergeForm* form = Open();
    ASSERT_NE(form, nullptr);
    Step(20);
    RgbaImage image = Shoot("merge-form-guide.png");
    EXPECT_GT(image.width, 0);
}

} // namespace
