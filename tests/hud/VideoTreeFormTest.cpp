// The video tree's dialog: its entrance and the delayed "no thanks", the back-key rule, and a
// bonus paid only on the platform's watched callback, once.
#include "HudFixture.h"

#include "engine/ui/Text.h"
#include "game/ui/VideoTreeFlow.h"
#include "game/ui/VideoTreeForm.h"

using namespace tc;
using namespace tc::game;

namespace {

// The level's side of the dialog: a fixed bonus and a counted pause.
class TestVideoTreeFlow : public VideoTreeFlow {
public:
    explicit TestVideoTreeFlow(PlayerData& player) : m_Player(player) {}
    PlayerData* GetPlayerData() override { return &m_Player; }
    BigInteger CurrentVideoTreeReward() override { return reward; }
    void PauseGame() override { ++pauses; }
    void ResumeGame() override { ++resumes; }

    // Shown as "1.2k" on the dialog but paid in full.
    BigInteger reward{1250};
    int pauses = 0, resumes = 0;

private:
    PlayerData& m_Player;
};

class VideoTreeFormTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        OpenMainMenu();
        player->SetGold(BigInteger(100));
        // The flow has to be registered before the dialog opens, which shows the reward right
        // away, without a Step.
        videoFlow = std::make_unique<TestVideoTreeFlow>(*player);
        context.scene.SetService<VideoTreeFlow>(videoFlow.get());
        UIExtension::OpenUIForm(forms, UIFormId::VideoTreeForm);
        form = Form();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        // The service is withdrawn before the base destroys the scene's objects, and the flow
        // itself outlives them as a member of the fixture.
        context.scene.SetService<VideoTreeFlow>(nullptr);
        HudFixture::TearDown();
    }
    // Looks the dialog up anew, so null means it has closed. The form field keeps the pointer from
    // SetUp and does not follow a close.
    VideoTreeForm* Form() {
        return dynamic_cast<VideoTreeForm*>(UIExtension::GetUIForm(forms, UIFormId::VideoTreeForm));
    }
    // The path has to exist below the dialog's root, because the result of Find is used directly.
    SceneObject* Bound(const char* path) { return &form->GetObject().GetTransform().Find(path)->Object(); }
    void Back() {
        context.input.BackKey();
        Step();
        // Clears the press after its one update, so that it cannot act again in a later Step.
        context.input.ResetInputAxes();
    }

    std::unique_ptr<TestVideoTreeFlow> videoFlow;
    VideoTreeForm* form = nullptr;
};

TEST_F(VideoTreeFormTest, PausesAFrameAfterOpeningAndShowsNoThanksTwoSecondsAfterTheEntrance) {
    EXPECT_EQ(form->RewardText(), "1.2k");
    EXPECT_EQ(videoFlow->pauses, 0) << "the pause waits one frame";
    Step();
    EXPECT_EQ(videoFlow->pauses, 1);
    EXPECT_FALSE(form->IsNoThanksButtonShown());
    // The video button lands 0.9 s in; "no thanks" follows 2 s later.
    StepSeconds(2.8f);
    EXPECT_FALSE(form->IsNoThanksButtonShown());
    EXPECT_FALSE(form->HardwareButtonEnabled());
    // The button is due at 2.9 s: the 2.8 s above end just before it, and this takes the clock
    // past it. The back key is enabled together with the button.
    StepSeconds(0.2f);
    EXPECT_TRUE(form->IsNoThanksButtonShown());
    EXPECT_TRUE(form->HardwareButtonEnabled());
    EXPECT_EQ(videoFlow->pauses, 1);
}

TEST_F(VideoTreeFormTest, BackKeyBeforeNoThanksShowsDoesNothingAfterwardsDeclines) {
    // The two presses fall at about 1 s and 2 s, both before the 2.9 s at which declining becomes
    // possible; the 1.5 s further down leads past it.
    StepSeconds(1.f);
    Back();
    StepSeconds(1.f);
    Back();
    EXPECT_FALSE(form->IsNoThanksClicked());
    EXPECT_EQ(videoFlow->resumes, 0);
    EXPECT_NE(Form(), nullptr);
    StepSeconds(1.5f);
    Back();
    EXPECT_TRUE(form->IsNoThanksClicked());
    EXPECT_EQ(videoFlow->resumes, 1) << "the crowd runs again at once";
    // Gives the closing animation time to finish; the game has already resumed by then.
    StepSeconds(0.5f);
    EXPECT_EQ(Form(), nullptr) << "shrunk away and closed";
    EXPECT_EQ(player->Gold(), BigInteger(100));
    EXPECT_EQ(videoFlow->resumes, 1);
}

TEST_F(VideoTreeFormTest, TheBonusIsPaidOnlyOnTheWatchedCallbackAndOnce) {
    host->videoReady = true;
    // The video button lands after 0.9 s, so the click waits until it is in place.
    StepSeconds(1.f);
    ClickOn(Bound("Container/Video/Button"));
    EXPECT_EQ(host->Count("internalShowVideoAds"), 1);
    // Shown but not reported watched: nothing is paid and the dialog stays.
    StepSeconds(5.f);
    EXPECT_EQ(player->Gold(), BigInteger(100));
    EXPECT_NE(Form(), nullptr);

    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    // The bonus of 1250 on top of 100, paid within the callback itself.
    EXPECT_EQ(player->Gold(), BigInteger(1350));
    EXPECT_EQ(videoFlow->resumes, 1);
    ASSERT_EQ(GameEntry::CollecEffect->Commands().size(), 1u);
    EXPECT_EQ(GameEntry::CollecEffect->Commands()[0]->m_CachedSpawnCounts, VideoTreeForm::CollectCoinCount);
    // A repeated callback must neither pay nor resume again, so the gold stays at 1350 and the
    // resume count at 1.
    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    Step();
    EXPECT_EQ(player->Gold(), BigInteger(1350));
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(videoFlow->resumes, 1);
}

TEST_F(VideoTreeFormTest, AfterNoThanksNeitherAVideoNorASecondClickChangesAnything) {
    host->videoReady = true;
    StepSeconds(3.1f);
    // The video is already requested when the dialog is declined, so its callback arrives late and
    // must not pay. The second "no thanks" must not resume twice.
    ClickOn(Bound("Container/Video/Button"));
    form->OnNoThanksButtonClick();
    form->OnNoThanksButtonClick();
    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    EXPECT_EQ(player->Gold(), BigInteger(100));
    EXPECT_EQ(videoFlow->resumes, 1);
    form->OnVideoButtonClick();
    EXPECT_EQ(host->Count("internalShowVideoAds"), 1) << "the video button is dead after no thanks";
}

TEST_F(VideoTreeFormTest, NoVideoReadyShowsTheHintAndKeepsTheDialog) {
    StepSeconds(1.f);
    // videoReady is not set in this test, so the click leads to the hint and no video is requested
    // from the host.
    ClickOn(Bound("Container/Video/Button"));
    EXPECT_EQ(host->Count("internalShowVideoAds"), 0);
    ASSERT_NE(GameEntry::Hint->Hint(), nullptr);
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "AD IS NOT READY");
    EXPECT_NE(Form(), nullptr);
}

} // namespace
