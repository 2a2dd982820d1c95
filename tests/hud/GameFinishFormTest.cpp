/*
 * Takes the level-end form through its ways of collecting the reward: the plain button, the back
 * key and the rewarded video. Opening the form marks the reward as owed, and the mark goes when it
 * is paid, so the tests check the balance and the mark together. Paying comes first and the flying
 * diamonds follow; the form closes and the plain path asks for an interstitial once they have
 * landed. Further taps or video reports must not pay again.
 */
#include "HudFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace tc;
using namespace tc::game;

namespace {

class GameFinishFormTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        menu = OpenMainMenu();
        // The level end turns the HUD's buttons off (and its back key with them).
        menu->SetInteractiveButtonsState(false);
        // The starting balance for the sums below: the plain reward of 5 makes 45, the tripled one
        // 55.
        player->SetDiamond(BigInteger(40));
        form = OpenFinishForm();
        ASSERT_NE(form, nullptr);
    }
    // Through the entrance (0.9 s) and the collect delay (2 s).
    void WaitForGetButton() { StepSeconds(3.1f); }
    // The path must exist in the form's layout, as the result of Find is dereferenced unchecked.
    SceneObject* Bound(const char* path) { return &form->GetObject().GetTransform().Find(path)->Object(); }
    // Until every flying diamond has arrived.
    void FinishEffects() {
        // Gives up after 600 frames, about 10 s, so an effect that never ends fails the checks
        // that follow instead of hanging the run.
        for (int i = 0; i < 60 * 10 && GameEntry::CollecEffect->HasEffect(); ++i)
            Step();
    }

    MainMenuForm* menu = nullptr;
    GameFinishForm* form = nullptr;
};

TEST_F(GameFinishFormTest, OpeningOwesTheRewardAndShowsTheCollectButtonAfterTheDelay) {
    // The debt is recorded on opening, before anything is collected, and stays until a payment
    // clears it.
    EXPECT_TRUE(player->HasCachedGameFinishReward());
    EXPECT_EQ(form->RewardText(), "5");
    EXPECT_TRUE(form->IsEventBlockShown());
    EXPECT_FALSE(form->IsGetButtonShown());

    // Past the 0.9 s entrance, so the block on input is lifted, but the collect delay has just
    // begun.
    StepSeconds(1.f);
    EXPECT_FALSE(form->IsEventBlockShown());
    EXPECT_EQ(flow->calls["ShowIncreaseProgressEffect"], 1);
    // The back key does nothing until the collect button is there.
    context.input.BackKey();
    Step();
    EXPECT_FALSE(form->IsCollected());
    // Drops the back key pressed above; left set, it could collect the reward as soon as the
    // button appears.
    context.input.ResetInputAxes();
    // About 2.5 s in all, short of 0.9 + 2 = 2.9 s; the next 0.6 s goes past it.
    StepSeconds(1.5f);
    EXPECT_FALSE(form->IsGetButtonShown());
    StepSeconds(0.6f);
    EXPECT_TRUE(form->IsGetButtonShown());
    EXPECT_TRUE(form->HardwareButtonEnabled());
}

TEST_F(GameFinishFormTest, PlainCollectPaysOnceClearsTheFlagAndAsksForTheInterstitialWhenTheDiamondsLand) {
    WaitForGetButton();
    ui->Collect();
    // Taken while the button is still in place, before the collect starts closing the form.
    glm::vec2 tap = form->GetButtonReferencePos();
    ui->Events().PointerDown(tap);
    ui->Events().PointerUp(tap);
    EXPECT_EQ(player->Diamond(), BigInteger(45));
    EXPECT_FALSE(player->HasCachedGameFinishReward());
    // Two more tries, a second click and a late video success: the form is already collected, so
    // neither may add to the 45.
    ClickOn(Bound("Container/Get/Button"));
    form->OnVideoSuccessListener();
    EXPECT_EQ(player->Diamond(), BigInteger(45));
    for (const char* step : {"RefreshLevelProgress", "StartGameFinishRewardRoutine", "AddPendingWoodReward"})
        EXPECT_EQ(flow->calls[step], 1) << step;

    ASSERT_EQ(GameEntry::CollecEffect->Commands().size(), 1u);
    // Ten pieces fly for five diamonds. The number is for show, as the balance was raised before
    // any of them set off.
    EXPECT_EQ(GameEntry::CollecEffect->Commands()[0]->m_CachedSpawnCounts, 10);
    EXPECT_EQ(flow->calls["CheckToShowInterstitial"], 0);
    FinishEffects();
    EXPECT_EQ(flow->calls["CheckToShowInterstitial"], 1);
    EXPECT_EQ(FinishForm(), nullptr); // shrunk and closed
}

TEST_F(GameFinishFormTest, BackKeyCollectsThePlainRewardOnceTheButtonIsShown) {
    WaitForGetButton();
    context.input.BackKey();
    Step();
    EXPECT_EQ(player->Diamond(), BigInteger(45));
    EXPECT_FALSE(player->HasCachedGameFinishReward());
}

TEST_F(GameFinishFormTest, VideoCollectPaysThreeTimesOnlyOnTheWatchedCallback) {
    host->videoReady = true;
    // The video button can be used as soon as the entrance is over, well before the plain collect
    // button appears.
    StepSeconds(1.f);
    ClickOn(Bound("Container/Video/Button"));
    EXPECT_EQ(host->Count("internalShowVideoAds"), 1);
    // Shown but not reported watched: nothing is paid and the reward stays owed.
    StepSeconds(5.f);
    EXPECT_EQ(player->Diamond(), BigInteger(40));
    EXPECT_TRUE(player->HasCachedGameFinishReward());

    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    // 40 + 3 · 5 = 55, paid by the host's report and not by the click.
    EXPECT_EQ(player->Diamond(), BigInteger(55));
    EXPECT_FALSE(player->HasCachedGameFinishReward());
    ASSERT_EQ(GameEntry::CollecEffect->Commands().size(), 1u);
    // Three times the plain collect's 10 pieces, to match the tripled reward.
    EXPECT_EQ(GameEntry::CollecEffect->Commands()[0]->m_CachedSpawnCounts, 30);
    // A second report of the same video pays nothing.
    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    EXPECT_EQ(player->Diamond(), BigInteger(55));
    FinishEffects();
    // Having watched a video, the player isn't shown an interstitial as well.
    EXPECT_EQ(flow->calls["CheckToShowInterstitial"], 0);
    EXPECT_EQ(flow->calls["RefreshLevelProgress"], 1);
    // Looked up afresh, because the fixture's form pointer must not be used once the form has
    // closed.
    EXPECT_EQ(FinishForm(), nullptr);
    // A report after the form closed pays nothing either.
    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    EXPECT_EQ(player->Diamond(), BigInteger(55));
}

TEST_F(GameFinishFormTest, NoVideoReadyShowsTheHintAndKeepsTheFormOpen) {
    StepSeconds(1.f);
    ClickOn(Bound("Container/Video/Button"));
    EXPECT_EQ(host->Count("internalShowVideoAds"), 0);
    ASSERT_NE(GameEntry::Hint->Hint(), nullptr);
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "AD IS NOT READY");
    // A failed try uses nothing up: the reward can still be collected from the open form.
    EXPECT_FALSE(form->IsCollected());
    EXPECT_NE(FinishForm(), nullptr);
}

using LowEndFinishTest = HudFixture;

TEST_F(LowEndFinishTest, ParticleLayersStayHiddenOnALowEndDevice) {
    // Set before the form opens, so it already holds when the form decides on its particle layers.
    flow->lowEnd = true;
    OpenMainMenu();
    GameFinishForm* form = OpenFinishForm();
    ASSERT_NE(form, nullptr);
    // Past the entrance and the collect delay, so a layer switched on late would be caught too.
    StepSeconds(3.5f);
    for (const char* layer : {"ParticleBackground", "ParticleForeground"})
        EXPECT_FALSE(form->GetObject().GetTransform().Find(layer)->Object().ActiveSelf()) << layer;
}

} // namespace
