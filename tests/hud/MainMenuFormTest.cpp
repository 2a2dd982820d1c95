/*
 * Drives the main menu through real clicks, player data changes and level events, and checks what
 * it then shows. StartLevel sets gold and prices and fires the events; the tests then change
 * something, let a Step deliver the queued events and read the texts, markers and animations back.
 * Gold and levels in the player data change at once while the menu follows an update later, so
 * many checks depend on whether a Step lies between the action and the expectation.
 */
#include "HudFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/PlayerPrefs.h"
#include "game/ui/HPBar.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UpgradeButton.h"

using namespace tc;
using namespace tc::game;

namespace {

// Index 0 is the speed upgrade, 1 the count and 2 the capacity, for the price lists, the costs and
// the menu's buttons alike.
class MainMenuFormTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        menu = OpenMainMenu();
        // A fatal failure in SetUp keeps the test body from running, so the tests use menu without
        // checking it.
        ASSERT_NE(menu, nullptr);
    }
    // Level-start state: the three prices and levels as the crowd computes them, then the events.
    void StartLevel(std::int64_t gold) {
        // The prices are looked up from the player's current levels, so a test has to set its
        // levels and price lists before it calls StartLevel.
        player->SetGold(BigInteger(gold));
        for (int t = 0; t < 3; ++t)
            flow->costs[t] = flow->PriceAt(t, t == 0   ? player->SpeedLevel()
                                              : t == 1 ? player->CountLevel()
                                                       : player->CapacityLevel());
        // The costs are complete before the events go out, and the Step delivers them; without it
        // the buttons would still show the state from before.
        FireLevelEvents();
        Step();
    }
    // True while the refusal clip plays. A button without a clip player counts as not refusing.
    bool Refusing(int index) {
        auto* clips = menu->GetUpgradeButton(index)->GetObject().GetComponent<ClipPlayer>();
        return clips && clips->IsPlaying(UpgradeButton::UnaffordableClip);
    }
    MainMenuForm* menu = nullptr;
};

// One row of the button table. The level is counted from 0 and the text from 1, so level 2 reads
// "Lv.3" and its price is the third entry of the list.
struct ButtonCase {
    int level;
    std::vector<long> prices; // from level 0
    std::int64_t gold;
    const char* levelText;
    const char* costText;
    bool affordable;
};

TEST_F(MainMenuFormTest, UpgradeButtonsShowLevelPriceMarkerAndGreyFromTheLevelEvents) {
    const ButtonCase cases[] = {
        {0, {50, 80}, 100, "Lv.1", "50", true},
        {2, {50, 80, 1500}, 1499, "Lv.3", "1.5k", false},
        {1, {50, 80}, 80, "Lv.2", "80", true},        // gold exactly the price
        {2, {50, 80}, 1000000, "Lv.3", "MAX", false}, // no further level: never affordable
    };
    // All rows run on the same open menu, so each one also proves that the button drops the state
    // of the row before, such as going back from grey to colour.
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.levelText + std::string(" ") + c.costText);
        flow->priceLists[0] = c.prices;
        player->SetSpeedLevel(c.level);
        StartLevel(c.gold);
        UpgradeButton* button = menu->GetUpgradeButton(0);
        EXPECT_EQ(button->LevelText(), c.levelText);
        EXPECT_EQ(button->CostText(), c.costText);
        EXPECT_EQ(button->IsMarkerShown(), c.affordable);
        // The three grey scales of a button move together: all 0 when it is affordable, all 1 when
        // it is not.
        EXPECT_EQ(button->GreyScales(), std::vector<float>(3, c.affordable ? 0.f : 1.f));
    }
}

TEST_F(MainMenuFormTest, GoldChangesRefreshAffordabilityButNotTheContent) {
    flow->priceLists[1] = {200, 400};
    // The count upgrade costs 200 at level 0, so 100 gold leaves it unaffordable and the 150 added
    // below lifts the total to 250, which covers it.
    StartLevel(100);
    UpgradeButton* count = menu->GetUpgradeButton(1);
    EXPECT_FALSE(count->IsMarkerShown());
    player->AddGold(150);
    EXPECT_EQ(menu->GoldText(), "100"); // events arrive at the next update
    Step();
    EXPECT_EQ(menu->GoldText(), "250");
    EXPECT_TRUE(count->IsMarkerShown());
    EXPECT_EQ(count->GreyScales(), std::vector<float>(3, 0.f));
    // No level event was fired for the gold change, so the price has to stay as it was.
    EXPECT_EQ(count->CostText(), "200");
}

TEST_F(MainMenuFormTest, AffordableClickBuysAndTheButtonCatchesUpOneUpdateLater) {
    flow->priceLists[2] = {120, 300};
    StartLevel(500);
    UpgradeButton* capacity = menu->GetUpgradeButton(2);
    // The click pays the 120 for level 0, which leaves 380, and moves the cost to 300. As 380
    // still covers 300, the marker stays on after the update.
    ClickOn(&capacity->GetObject());
    // The purchase is done at once...
    EXPECT_EQ(player->Gold(), BigInteger(380));
    EXPECT_EQ(player->CapacityLevel(), 1);
    // A purchase tweens the button's content, while a refusal plays a clip instead; checking both
    // tells the two reactions apart.
    EXPECT_TRUE(tweens->IsTweening(capacity->Content()));
    EXPECT_FALSE(Refusing(2));
    // ...the button shows it after the events.
    EXPECT_EQ(capacity->LevelText(), "Lv.1");
    Step();
    EXPECT_EQ(capacity->LevelText(), "Lv.2");
    EXPECT_EQ(capacity->CostText(), "300");
    EXPECT_TRUE(capacity->IsMarkerShown());
}

TEST_F(MainMenuFormTest, UnaffordableAndMaxClicksPlayTheRefusalAndChangeNothing) {
    flow->priceLists[0] = {1000};
    // An empty list has no price even for level 0, so the cost is -1 and the button reads MAX. The
    // speed button beside it has a price but lacks a single gold piece, which covers both ways to
    // be refused.
    flow->priceLists[1] = {};
    StartLevel(999);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ClickOn(&menu->GetUpgradeButton(index)->GetObject());
        Step();
        EXPECT_TRUE(Refusing(index));
        EXPECT_FALSE(tweens->IsTweening(menu->GetUpgradeButton(index)->Content()));
    }
    // The button refuses by itself and does not reach the flow. Reading a missing entry of the map
    // creates it with 0, so a step that was not called compares as 0.
    EXPECT_EQ(flow->calls["LevelUp"], 0);
    EXPECT_EQ(player->Gold(), BigInteger(999));
    EXPECT_EQ(player->SpeedLevel(), 0);
    EXPECT_EQ(player->CountLevel(), 0);
    EXPECT_EQ(menu->GetUpgradeButton(1)->CostText(), "MAX");
}

TEST_F(MainMenuFormTest, SecondClickBeforeTheEventsIsRefusedByTheLevelUp) {
    flow->priceLists[0] = {100, 150};
    StartLevel(200);
    ClickOn(&menu->GetUpgradeButton(0)->GetObject());
    // No Step lies between the clicks, so the button still goes by the 200 gold and the price of
    // 100. Both clicks reach LevelUp, and its own check stops the second one.
    ClickOn(&menu->GetUpgradeButton(0)->GetObject());
    // The second click still saw the old affordability, but 100 gold do not cover 150.
    EXPECT_EQ(flow->calls["LevelUp"], 2);
    EXPECT_EQ(player->Gold(), BigInteger(100));
    EXPECT_EQ(player->SpeedLevel(), 1);
    Step();
    EXPECT_FALSE(menu->GetUpgradeButton(0)->IsMarkerShown());
}

TEST_F(MainMenuFormTest, CountEventSetsTheWorkerCount) {
    player->SetCountLevel(3);
    StartLevel(0);
    // The shown number is the workers of the current skin plus the count level, here 3 more than
    // the table's value.
    const int workers = DataManager::DrFellers()[static_cast<std::size_t>(player->CurrentSkin())]->workers;
    EXPECT_EQ(menu->WorkerCountText(), std::to_string(workers + 3));
}

TEST_F(MainMenuFormTest, MarkersFollowThemesTasksAndTheQuickBuyAnswer) {
    flow->quickBuyOffer = CommandStatus::Ok;
    flow->pricedTheme = true;
    menu->RefreshMarkers();
    EXPECT_TRUE(menu->IsMarkerShown(MainMenuForm::TransMergeMarker));
    EXPECT_TRUE(menu->IsMarkerShown(MainMenuForm::TransMapMarker));
    // The flow's craftTask is left at false, so this marker has to stay hidden while the other two
    // are shown.
    EXPECT_FALSE(menu->IsMarkerShown(MainMenuForm::TransCraftMarker));
    // Any refusal of the command hides the marker; a diamond change asks again.
    for (CommandStatus refusal : {CommandStatus::MaxLevel, CommandStatus::NotEnoughDiamonds}) {
        flow->quickBuyOffer = refusal;
        // The amount has to differ from the old one in each round, because the change is what
        // makes the menu ask the flow again.
        player->SetDiamond(player->Diamond() + BigInteger(1));
        Step();
        EXPECT_FALSE(menu->IsMarkerShown(MainMenuForm::TransMergeMarker));
    }
}

TEST_F(MainMenuFormTest, SoundButtonTwiceRestoresTheFaceAndTheMuteKeys) {
    ASSERT_TRUE(menu->IsSoundOnFace());
    ClickOn(&menu->GetObject().GetTransform().Find("Background/Top/Sound")->Object());
    EXPECT_FALSE(menu->IsSoundOnFace());
    for (const char* key : {"Sound.MusicMuted", "Sound.SoundMuted", "Sound.UISoundMuted"})
        EXPECT_TRUE(PlayerPrefs::GetBool(context.Prefs(), key)) << key;
    // The first toggle goes through a real click and the second through the handler directly; both
    // have to flip the face and all three mute keys.
    menu->OnSoundButtonClick();
    EXPECT_TRUE(menu->IsSoundOnFace());
    for (const char* key : {"Sound.MusicMuted", "Sound.SoundMuted", "Sound.UISoundMuted"})
        EXPECT_FALSE(PlayerPrefs::GetBool(context.Prefs(), key)) << key;
}

TEST_F(MainMenuFormTest, BackKeyIsIgnoredWhileTheOverlayIsUp) {
    menu->SetInteractiveButtonsState(false);
    EXPECT_TRUE(menu->IsEventBlockShown());
    context.input.BackKey();
    Step();
    // Still pressed after an update means that the menu has not consumed the key.
    EXPECT_TRUE(context.input.BackPressed());
    // The key is not pressed again: the same pending press is taken as soon as the overlay is
    // gone.
    menu->SetInteractiveButtonsState(true);
    Step();
    // Taken by the menu (the quit dialog is asked for).
    EXPECT_FALSE(context.input.BackPressed());
}

TEST_F(MainMenuFormTest, CountedGoldShowsOnlyWhenTheCountEnds) {
    StartLevel(1000);
    // The count starts from the gold held before the payment, so it is set up while the player
    // still has 1000; the 500 are added afterwards and make 1500, shown as "1.5k".
    menu->CountGoldEffect(player->Gold(), BigInteger(500), 1.f);
    player->AddGold(500);
    Step();
    // The event's amount waits for the count; the count itself starts after its delay.
    EXPECT_NE(menu->GoldText(), "1.5k");
    // Covers the delay, the one second of counting and 0.2 s of margin.
    StepSeconds(NumberCounter::DelaySeconds + 1.2f);
    EXPECT_EQ(menu->GoldText(), "1.5k");
    auto* add = menu->GetObject().GetTransform().Find("Background/Top/Gold/Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Object().GetComponent<Text>()->GetText(), "+500");
    // The count holds back the normal refresh of the gold text, so it has to be switched on again
    // once the count ends.
    EXPECT_TRUE(menu->GoldRefreshEnabled());
}

TEST_F(MainMenuFormTest, TheFirstLevelPointsAtTheFirstAffordableUpgradeUntilOneIsBought) {
    flow->priceLists[0] = {400, 800};
    flow->priceLists[1] = {20, 40};
    flow->priceLists[2] = {30, 60};
    // 10 gold is below all three prices, 400, 20 and 30, so there is nothing to point at yet.
    StartLevel(10);
    EXPECT_FALSE(menu->UpgradeHand().IsShown());
    player->AddGold(20); // 30: workers and capacity are affordable, the hand takes the first
    Step();
    EXPECT_TRUE(menu->UpgradeHand().IsShown());
    EXPECT_EQ(menu->UpgradeHand().Target(), 1);
    auto* hand = menu->GetObject().GetTransform().Find("Background/Upgrades/Hand");
    ASSERT_NE(hand, nullptr);
    // The hand lies over the upgrade buttons; as a raycast target it could take the clicks meant
    // for them.
    EXPECT_FALSE(hand->Object().GetComponent<Image>()->RaycastTarget());

    // Buying an upgrade other than the one pointed at also ends the hint. The 30 gold pays exactly
    // for capacity.
    ClickOn(&menu->GetUpgradeButton(2)->GetObject());
    Step();
    EXPECT_FALSE(menu->UpgradeHand().IsShown());
    EXPECT_TRUE(context.Prefs().HasKey(FirstUpgradeHand::MarkerKey));
    // Upgrades are affordable again with 500 gold, so only the stored key can keep the hand away.
    player->AddGold(500);
    Step();
    EXPECT_FALSE(menu->UpgradeHand().IsShown()) << "shown once per profile";

    // Past the first level it never shows, marker or not.
    context.Prefs().DeleteKey(FirstUpgradeHand::MarkerKey);
    player->ThemeProgress[0] = 1;
    // The gold change makes the menu decide about the hand again, now with the key gone and one
    // level finished.
    player->AddGold(1);
    Step();
    EXPECT_FALSE(menu->UpgradeHand().IsShown());
}

TEST_F(MainMenuFormTest, ThemeBarMarksFinishedAndBossLevelsAndTheCheckMark) {
    ThemeProgressItem* bar = menu->ThemeProgressUI();
    ASSERT_NE(bar, nullptr);
    const DRThemeData& theme = (*DataManager::DrThemeDataList())[0];
    const int n = theme.TotalLevelCount();
    // The theme's last level becomes a boss level, so the last marker has to be the taller one, 37
    // against 27 for the first.
    flow->config.BossLevels = {theme.level_end_index};
    player->ThemeProgress[0] = 3;
    bar->SetThemeInfo(0);
    ASSERT_GE(static_cast<int>(bar->LevelProgress().size()), n);
    // A progress of 3 means that levels 0, 1 and 2 are finished.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(bar->IsMarkerFinished(i), i < 3) << i;
    EXPECT_FLOAT_EQ(bar->LevelProgress()[static_cast<std::size_t>(n - 1)]->Rect()->Size().y, 37.f);
    EXPECT_FLOAT_EQ(bar->LevelProgress()[0]->Rect()->Size().y, 27.f);
    // Each marker is 11 wide, with a gap between neighbours but none after the last, and the
    // background adds 110 in all. Ten markers would give 110 plus nine gaps plus 110.
    const float w = n * 11.f + bar->Spacing() * (n - 1);
    EXPECT_FLOAT_EQ(RectTransform::Of(*bar->Background())->Size().x, w + 110.f);

    // Marks index 3, the fourth level, on the bar alone; the player's progress is still 3, and the
    // label reads that plus one.
    bar->AddOneFinishedLevel(3);
    bar->SetCheckMarkState(true);
    EXPECT_TRUE(bar->IsMarkerFinished(3));
    EXPECT_TRUE(bar->IsCheckMarkShown());
    bar->ResetAnimation();
    EXPECT_FALSE(bar->IsCheckMarkShown());

    auto* label = bar->GetObject().GetTransform().Find("Level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Object().GetComponent<Text>()->GetText(), "LEVEL 4");

    // Progress equal to the level count means the theme is complete, and the complete state
    // replaces the bar.
    player->ThemeProgress[0] = n;
    bar->SetThemeInfo(0);
    EXPECT_TRUE(bar->IsThemeCompleteShown());
    EXPECT_FALSE(bar->Background()->ActiveSelf());
}

TEST_F(MainMenuFormTest, LevelSetUpShowsTheButtonsTheProgressHasEarned) {
    struct Case {
        bool firstLevelFinished;
        int theme, progress;
        bool craft;
    };
    // The craft button needs five finished levels in the first theme, so 4 is not enough and 5 is.
    // In a later theme it is there even with a progress of 0.
    const Case cases[] = {{false, 0, 0, false}, {true, 0, 4, false}, {true, 0, 5, true}, {true, 1, 0, true}};
    const bool mapBuilt = UIExtension::HasUIFormAsset(context.resources, UIFormId::MapForm);
    const bool craftBuilt = UIExtension::HasUIFormAsset(context.resources, UIFormId::CraftForm);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.theme << "/" << c.progress);
        // The prefs live through all rows, so keys written by an earlier row would otherwise count
        // for the next.
        for (const char* key : {"FirstLevelFinished", "ShowCraftButton"})
            context.Prefs().DeleteKey(key);
        // Only the presence of the key matters: it is stored as 0 and still counts as finished.
        if (c.firstLevelFinished)
            context.Prefs().SetInt("FirstLevelFinished", 0);
        player->SetCurrentTheme(c.theme);
        player->SetCurrentThemeProgress(c.progress);
        menu->PrepareForLevel(context.Prefs());
        // The map and craft buttons also wait for their screens to be in the build.
        EXPECT_EQ(menu->GetObject().GetTransform().Find("Background/Merge")->Object().ActiveSelf(),
                  c.firstLevelFinished);
        EXPECT_EQ(menu->GetObject().GetTransform().Find("Background/Map")->Object().ActiveSelf(),
                  c.firstLevelFinished && mapBuilt);
        EXPECT_EQ(menu->GetObject().GetTransform().Find("Background/Craft")->Object().ActiveSelf(),
                  c.craft && craftBuilt);
        // The key records that the button was earned, whether or not the craft screen is in the
        // build.
        EXPECT_EQ(context.Prefs().HasKey("ShowCraftButton"), c.craft);
        EXPECT_TRUE(menu->GetUpgradeButton(0)->GetObject().ActiveSelf());
        EXPECT_TRUE(menu->IsEventBlockShown()) << "until the workers come out";
        EXPECT_FALSE(menu->BossHPBar()->GetObject().ActiveSelf());
    }
}

} // namespace
