// The main menu's boost buttons driven by the real boost manager: the right-edge column's places,
// slides and closing up, the faces and their timers, and a click through the video gate.
#include "HudFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BoostLevel.h"
#include "game/economy/BoostManager.h"
#include "game/feedback/HintComponent.h"
#include "game/ui/ButtonOrderController.h"
#include "game/ui/TimedBoostButton.h"

using namespace tc;
using namespace tc::game;

namespace {

constexpr BoostId kCoin = BoostId::TimedBoostDoubleCoin;
constexpr BoostId kSpeed = BoostId::TimedBoostDoubleSpeed;
constexpr BoostId kSquad = BoostId::BoostSquad;

// The level as the boosts see it, with the HUD's own buttons and no crowd or trucks.
class MenuBoostLevel final : public BoostLevel {
public:
    MenuBoostLevel(PlayerData& player, MainMenuForm& menu) : m_Player(player), m_Menu(menu) {}
    PlayerData& BoostPlayerData() override { return m_Player; }
    const DefaultConfig& BoostConfig() const override { return config; }
    Random& BoostRandom() override { return random; }
    void UpdateCrowdSpeed(UpdateSpeedType) override {}
    // No workers are spawned; the squad is just its count in the player data.
    void SpawnSquad() override { m_Player.SetRemainSquadCount(squadSize); }
    int SquadSize() const override { return squadSize; }
    void SetTruckDoubleCoinEffectState(bool) override {}
    // Hands out the menu's own buttons, so the boost manager drives the real HUD views.
    BoostButtonView* BoostButton(BoostId id) override { return m_Menu.BoostButton(id); }

    DefaultConfig config;
    // A fixed seed, so the manager's draws repeat from run to run.
    Random random{3};
    int squadSize = 9;

private:
    PlayerData& m_Player;
    MainMenuForm& m_Menu;
};

class BoostButtonsTest : public HudFixture {
protected:
    // The level keeps a reference to the menu and the manager gets a pointer to the level, so they
    // are made in that order. The flow is given the manager only after its OnInit.
    void SetUp() override {
        HudFixture::SetUp();
        menu = OpenMainMenu();
        ASSERT_NE(menu, nullptr);
        level = std::make_unique<MenuBoostLevel>(*player, *menu);
        boosts.OnInit(level.get());
        flow->boosts = &boosts;
        Step();
        boosts.Actuate();
        menu->ShowDoubleCoinBoost();
    }
    void TearDown() override {
        // The manager is a member of this class and dies before the base fixture's members, so the
        // flow must let go of it first.
        flow->boosts = nullptr;
        HudFixture::TearDown();
    }
    // Ticks the boosts with the frames, as the crowd does while the level runs.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6 frames, where a
        // plain cast could lose one to float error.
        for (int frames = static_cast<int>(seconds * 60.f + 0.5f); frames > 0; --frames) {
            // The boosts tick before the frame, so the buttons show this frame's timers. Step on
            // its own leaves the boosts' clocks standing.
            boosts.OnUpdate(1.f / 60.f, 1.f / 60.f);
            Step();
        }
    }
    TimedBoostButton& Button(BoostId id) { return *menu->BoostButton(id); }
    float X(BoostId id) { return Button(id).GetTransform().LocalPosition().x; }
    float Y(BoostId id) { return Button(id).GetTransform().LocalPosition().y; }
    Transform& Place(int i) {
        // The places are siblings of the buttons, named Place0, Place1 and so on. The result is
        // dereferenced at once, so the index must name one that exists.
        return *Button(kSpeed).GetTransform().Parent()->Find("Place" + std::to_string(i));
    }
    bool Shown(BoostId id) { return Button(id).GetObject().ActiveInHierarchy(); }

    MainMenuForm* menu = nullptr;
    // Declared before the manager, which holds a raw pointer to it, so it is destroyed after the
    // manager.
    std::unique_ptr<MenuBoostLevel> level;
    BoostManager boosts;
};

TEST_F(BoostButtonsTest, TheColumnTakesTheOffersInOrderAndClosesUpWhenOneGoes) {
    ASSERT_FALSE(Shown(kSpeed) || Shown(kSquad));
    Button(kSquad).ShowButton();
    // No frame has run since ShowButton, so the button still stands at the start of its slide.
    EXPECT_FLOAT_EQ(X(kSquad), Place(0).LocalPosition().x + ButtonOrderController::kSlideDistance)
        << "it comes in from the right";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(kSquad), Place(0).LocalPosition().x);
    EXPECT_FLOAT_EQ(Y(kSquad), Place(0).LocalPosition().y);
    Button(kSpeed).ShowButton();
    StepSeconds(0.4f);
    // Places go by the order of showing: the squad came first and holds place 0, so speed gets
    // place 1.
    EXPECT_FLOAT_EQ(Y(kSpeed), Place(1).LocalPosition().y);
    EXPECT_TRUE(Button(kSpeed).IsClickable() && Button(kSpeed).IsVideoState());

    Button(kSquad).HideButton();
    // Hiding counts at once for visibility and clicks, while the object stays active until it has
    // slid out.
    EXPECT_FALSE(Button(kSquad).IsVisible());
    EXPECT_FALSE(Button(kSquad).IsClickable());
    // Counted from the hide: at 0.25 s speed hasn't moved, at 0.35 s the squad's object is off,
    // and by 0.75 s speed has closed up to place 0.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Y(kSpeed), Place(1).LocalPosition().y) << "the rest waits a moment";
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(kSquad)) << "slid out and put away";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(kSpeed), Place(0).LocalPosition().x);
    EXPECT_FLOAT_EQ(Y(kSpeed), Place(0).LocalPosition().y);
    // Shown again while the column is in use: the next free place.
    Button(kSquad).ShowButton();
    StepSeconds(0.4f);
    // The squad doesn't get its old place 0 back; speed holds that now, so it queues behind.
    EXPECT_FLOAT_EQ(Y(kSquad), Place(1).LocalPosition().y);
}

TEST_F(BoostButtonsTest, AnOfferShowsItsRingAndASquadOfferItsSizeAndTheOfferLeavesWhenItsTimeIsUp) {
    const DefaultConfig& config = level->config;
    Play(config.BoostRamdomInterval + 0.1f);
    // The manager draws which boost to offer, so the test follows whichever one came up and checks
    // that the other stayed away.
    const BoostId offered = Shown(kSpeed) ? kSpeed : kSquad;
    ASSERT_TRUE(Shown(offered));
    EXPECT_FALSE(Shown(offered == kSpeed ? kSquad : kSpeed));
    if (offered == kSquad) {
        EXPECT_EQ(Button(kSquad).ContentText(), "Workers+9");
    }
    Play(config.BoostDisplayDuration / 2.f);
    // The tolerance is for the spare 0.1 s played above, which may already have used a little of
    // the offer's time.
    EXPECT_NEAR(Button(offered).DisplayFill(), 0.5f, 0.02f);
    EXPECT_TRUE(Button(offered).GetObject().GetComponent<ClipPlayer>()->IsPlaying()) << "calls for a click";
    Play(config.BoostDisplayDuration / 2.f + 0.5f);
    EXPECT_FALSE(Shown(offered));
}

TEST_F(BoostButtonsTest, ARunningDoubleCoinShowsItsCountdownTakesNoClickAndTurnsBackToItsVideoFace) {
    TimedBoostButton& coin = Button(kCoin);
    StepSeconds(0.4f);
    // Read after the slide-in has ended, as the resting place to compare with once the boost is
    // over.
    const float home = X(kCoin);
    EXPECT_TRUE(coin.GetObject().GetComponent<ClipPlayer>()->IsPlaying()) << "for sale: it calls for a click";
    // No video ready: the hint, and nothing starts.
    ClickOn(&coin.GetObject());
    Step();
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "AD IS NOT READY");
    EXPECT_FALSE(boosts.IsDoublCoinBoosting());

    host->videoReady = true;
    ClickOn(&coin.GetObject());
    Step();
    ASSERT_EQ(host->Count("internalShowVideoAds"), 1);
    EXPECT_FALSE(boosts.IsDoublCoinBoosting()) << "paid only when the video is watched";
    host->Deliver("VideoAdsClosedCallBack", "reward_video");
    Step();
    ASSERT_TRUE(boosts.IsDoublCoinBoosting());
    EXPECT_FALSE(coin.IsClickable());
    EXPECT_FALSE(coin.IsVideoState());
    EXPECT_FALSE(coin.GetObject().GetComponent<ClipPlayer>()->IsPlaying());
    // The full 90 s: no boost tick has run since the video paid, only a plain Step.
    EXPECT_EQ(coin.SecondsText(), "1:30");
    ClickOn(&coin.GetObject());
    Step();
    EXPECT_EQ(host->Count("internalShowVideoAds"), 1) << "a running double coin can't be bought";

    Play(30.f);
    EXPECT_EQ(coin.SecondsText(), "1:00");
    // 30 of the 90 seconds are gone, so 60 / 90, about 0.667, is left.
    EXPECT_NEAR(coin.BoostFill(), 60.f / 90.f, 1e-4f);
    // Uses up the last 60 s. The button then slides out to the left, changes its face there and
    // comes back, so 0.31 s later it is caught more than half a slide from home.
    Play(60.f);
    StepSeconds(0.31f);
    EXPECT_TRUE(coin.IsClickable() && coin.IsVideoState()) << "out of its place, ready again";
    EXPECT_LT(X(kCoin), home - TimedBoostButton::kSlideDistance / 2.f);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(kCoin), home);
}

} // namespace
