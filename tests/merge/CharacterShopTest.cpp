/*
 * Opens the character shop and the unlock dialog on the shop fixture, presses buttons through
 * their click handlers and compares the player's data, the merge board's cells and the widgets
 * afterwards. Tests that need a certain highest level set it before they open a form, since the
 * offers depend on it. Frames moves slides and hints forward, so checks on them hold for a given
 * number of frames after the action.
 */
#include "ShopFixture.h"

#include "engine/ui/RectTransform.h"
#include "game/data/Constant.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using State = CharacterShopItemState;
using CharacterShopTest = ShopFixture;

TEST_F(CharacterShopTest, OfferStatesFollowTheHighestLevel) {
    // The levels split into bands, each given by its last level. For maximum 6, levels 0 to 2 sell
    // for diamonds, 3 for a video, 4 to 6 are unavailable and 7 to 29 are locked. For maximum 0
    // the video level and the end of the unavailable band are both 1, so no level is unavailable.
    struct Case {
        int maximum;
        int diamondUpTo, video, unavailableUpTo;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{6, 2, 3, 6}}) {
        player->SetMaxUnlockedSkinLevel(c.maximum);
        CharacterShopForm* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Items().size(), 30u);
        for (int level = 0; level < 30; ++level) {
            // The order of these tests matters: the video level also lies within unavailableUpTo,
            // so it has to be matched first.
            const State expected = level <= c.diamondUpTo       ? State::Diamond
                                   : level == c.video           ? State::VideoAD
                                   : level <= c.unavailableUpTo ? State::Unavailable
                                                                : State::Lock;
            EXPECT_EQ(shop->Items()[std::size_t(level)]->State(), expected)
                << "max " << c.maximum << " level " << level;
        }
        // Level indices count from 0 but the label counts from 1, so item 0 reads "Lv.1".
        const CharacterShopItem& first = *shop->Items()[0];
        EXPECT_EQ(first.LevelText(), "Lv.1");
        EXPECT_EQ(first.ShownBackground(), "Diamond");
        EXPECT_EQ(first.ButtonText(), NumberUtility::GetDisplayNumber(manager->GetCharacterPrice(0)));
        for (const CharacterShopItem* item : shop->Items()) // every level has its icon
            EXPECT_NE(item->ImgCharacter()->GetSprite(), nullptr) << item->LevelText();
        const CharacterShopItem& locked = *shop->Items()[29];
        EXPECT_EQ(locked.ShownBackground(), "Lock");
        EXPECT_FLOAT_EQ(locked.ImgCharacter()->Negative(), 1.f);
        EXPECT_FLOAT_EQ(locked.LevelBackground()->GreyScale(), 1.f);
        // The list opens with the quick-buy level's row at the top, and stays there.
        const int quick = c.diamondUpTo;
        Frames(30);
        Transform& content = *shop->GetObject().GetTransform().Find("Background/Scroll/Viewport/Content");
        // The content moves up by one row height plus spacing for each row above the quick-buy
        // level: nothing for maximum 0, two rows for maximum 6.
        EXPECT_FLOAT_EQ(content.LocalPosition().y, float(quick) * (shop->ItemHeight() + shop->Spacing()));
        ui->Collect(); // the layout pass places the rows
        const UIRect view = RectTransform::Of(content.Parent()->Object())->WorldRect();
        const UIRect row = RectTransform::Of(shop->Items()[std::size_t(quick)]->GetObject())->WorldRect();
        // Compares the top edges in world space, which also catches a wrong row height that the
        // offset check, using the shop's own height and spacing, would let through.
        EXPECT_NEAR(row.YMax(), view.YMax(), 1.f);
        // Closed here so that the next case opens a shop built for its own maximum.
        shop->Close();
    }
}

TEST_F(CharacterShopTest, DiamondPurchaseDropsOnTheBoardAndRaisesThePriceShown) {
    player->SetMaxUnlockedSkinLevel(6);
    // Gives the quick-buy price its value before the purchase, so that the later comparison shows
    // the purchase moving it on.
    manager->CalculateCurrentQuickBuyPrice();
    player->SetDiamond(BigInteger(100000));
    CharacterShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Read before the click, because the purchase raises the price of this level; the diamonds
    // spent and the price noted for the cell must be the old one.
    const BigInteger price = manager->GetCharacterPrice(2);
    shop->OnShopItemClickListener(2);
    EXPECT_EQ(player->Diamond(), BigInteger(100000) - price);
    ASSERT_FALSE(cells[0]->IsEmpty());
    EXPECT_EQ(cells[0]->SkinIndex(), 2);
    EXPECT_EQ(player->MergeSlotCharacterPrice[0], price.ToString());
    EXPECT_EQ(player->CharacterBuyTimes[2], 1);
    const BigInteger next = manager->GetCharacterPrice(2);
    EXPECT_GT(next, price);
    EXPECT_EQ(shop->Items()[2]->ButtonText(), NumberUtility::GetDisplayNumber(next));
    // The quick-buy level (2 at maximum 6) got its new price too.
    EXPECT_EQ(manager->CurrentQuickBuyPrice, next);
    EXPECT_TRUE(shop->GetObject().GetTransform().Find("GiveImage")->Object().ActiveSelf());
}

TEST_F(CharacterShopTest, RefusedPurchasesHintAndChangeNothing) {
    player->SetDiamond(BigInteger(0));
    CharacterShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        bool full;
        bool videoReady;
        int level;
        const char* hint;
    };
    // Level 0 is bought with diamonds and level 1 with a video. The last two cases show the order
    // of the refusals: with a full board, a missing video is named before the missing room.
    // FillBoard is not undone, so the cases with a full board have to stay at the end.
    const std::vector<Case> cases{{false, true, 0, "NOT ENOUGH DIAMONDS"},
                                  {false, false, 1, "AD IS NOT READY"},
                                  {true, true, 1, "SPACE IS FULL"},
                                  {true, false, 1, "AD IS NOT READY"}};
    for (const Case& c : cases) {
        if (c.full)
            FillBoard();
        host->videoReady = c.videoReady;
        const int filled = FilledCells();
        shop->OnShopItemClickListener(c.level);
        EXPECT_EQ(HintText(), c.hint) << c.level << " full " << c.full << " ready " << c.videoReady;
        EXPECT_EQ(FilledCells(), filled);
        EXPECT_EQ(player->CharacterBuyTimes[std::size_t(c.level)], 0);
    }
    // The board is still full from the cases above. With enough diamonds, the missing room is now
    // what refuses level 0, and the diamonds must stay untouched.
    player->SetDiamond(BigInteger(100000));
    // The shop was opened with no diamonds, so its items are refreshed after the change.
    shop->RefereshShopItemState(false);
    shop->OnShopItemClickListener(0);
    EXPECT_EQ(HintText(), "SPACE IS FULL");
    EXPECT_EQ(player->Diamond(), BigInteger(100000));
}

TEST_F(CharacterShopTest, VideoPurchaseRecordsThePriceItsRefundHalves) {
    host->videoReady = true;
    // The host plays the video through without a further call from the test, so one frame after
    // the click the character is on the board.
    host->autoWatchVideos = true;
    CharacterShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const BigInteger diamonds = player->Diamond();
    const BigInteger price = manager->GetCharacterPrice(1);
    shop->OnShopItemClickListener(1);
    Frames(1);
    ASSERT_FALSE(cells[0]->IsEmpty());
    EXPECT_EQ(cells[0]->SkinIndex(), 1);
    // A video costs no diamonds, yet the cell records the diamond price from before the purchase,
    // which the refund below is worked out from.
    EXPECT_EQ(player->MergeSlotCharacterPrice[0], price.ToString());
    EXPECT_EQ(player->CharacterBuyTimes[1], 1);
    EXPECT_EQ(player->Diamond(), diamonds);
    EXPECT_EQ(host->Count("internalShowVideoAds"), 1);
    // The refund is half the recorded price, rounded up: a price of 5 gives 3, a price of 4 gives
    // 2.
    EXPECT_EQ(manager->DeleteCharacter(*cells[0]), (price + BigInteger(1)) / BigInteger(2));
}

TEST_F(CharacterShopTest, CloseSlidesOutOnceAndTheBackKeyWaitsForTheSlideIn) {
    CharacterShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The back key is off while the form slides in and works once the 30 frames have passed.
    EXPECT_FALSE(shop->BackKeyEnabled());
    Frames(30);
    EXPECT_TRUE(shop->BackKeyEnabled());
    context.scene.Service<Input>()->BackKey();
    Frames(1);
    shop->OnCloseBtnClick(); // a second press does nothing
    // One frame after the back key the form is still sliding out, so it must still be there; it
    // goes when the slide ends.
    EXPECT_TRUE(UIExtension::HasUIForm(forms, UIFormId::CharacterShopForm));
    Frames(30);
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::CharacterShopForm));
}

TEST_F(CharacterShopTest, UnlockDialogShowsOnlyTheStatsThatGrew) {
    // The first level whose bars do not all grow (near the top some are already full).
    const auto& fellers = DataManager::DrFellers();
    std::size_t level = 1;
    // Compares a level with the one below it, which is why the search starts at 1. The loop stops
    // at the first level where at least one of the four bars stays the same or shrinks.
    auto allGrow = [&](std::size_t i) {
        const DRFeller& a = *fellers[i - 1];
        const DRFeller& b = *fellers[i];
        return b.speed_display > a.speed_display && b.workers_display > a.workers_display &&
               b.capacity_display > a.capacity_display && b.damage_display > a.damage_display;
    };
    while (level < fellers.size() && allGrow(level))
        ++level;
    // Fails here if all levels grow in all four bars, since there would then be no row to open the
    // dialog with.
    ASSERT_LT(level, fellers.size());
    player->SetMaxUnlockedSkinLevel(static_cast<int>(level));
    const DRFeller* row = fellers[level];
    const DRFeller* below = fellers[level - 1];
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterUnlockForm, row));
    auto* dialog =
        dynamic_cast<CharacterUnlockForm*>(UIExtension::GetUIForm(forms, UIFormId::CharacterUnlockForm));
    ASSERT_NE(dialog, nullptr);
    Transform& root = dialog->GetTransform();
    EXPECT_EQ(root.Find("Body/Level")->Object().GetComponent<Text>()->GetText(),
              "Lv." + std::to_string(level + 1));
    const std::vector<std::tuple<const char*, int, int>> stats{
        {"Speed", below->speed_display, row->speed_display},
        {"Workers", below->workers_display, row->workers_display},
        {"Capacity", below->capacity_display, row->capacity_display},
        {"Damage", below->damage_display, row->damage_display}};
    int shown = 0;
    for (auto [name, from, to] : stats) {
        const std::string base = std::string("Body/Stats/") + name;
        // The bar shows the new level's value as a share of 100, so a value of 45 fills 0.45 of
        // it.
        EXPECT_FLOAT_EQ(root.Find(base + "/Fill")->Object().GetComponent<Image>()->FillAmount(),
                        float(to) / 100.f);
        SceneObject& gain = root.Find(base + "/Gain")->Object();
        // A stat that did not grow must hide its gain label, rather than show "+0%".
        EXPECT_EQ(gain.ActiveSelf(), to > from) << name;
        if (to > from) {
            ++shown;
            EXPECT_EQ(gain.GetComponent<Text>()->GetText(), "+" + std::to_string(to - from) + "%");
        }
    }
    // Together these bounds make sure that the chosen row exercised both outcomes: at least one
    // gain shown and at least one hidden.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 4);
    Frames(30);
    EXPECT_TRUE(dialog->BackKeyEnabled());
    dialog->OnCloseButtonClick();
    Frames(30);
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::CharacterUnlockForm));
}

TEST_F(CharacterShopTest, UnlockDialogCutsShortAHintTheBoardWasShowing) {
    // A full board's refusal still rising when a merge opens the dialog: the dialog offers no
    // advert, so nothing floats across it, and a later refusal shows again.
    GameEntry::Hint->ShowHint(Constant::Hint::NoEmptySlot);
    Frames(20);
    Text* hint = GameEntry::Hint->Hint();
    ASSERT_NE(hint, nullptr);
    // The hint has to be clearly visible first, or the zero checks below would pass without the
    // dialog doing anything.
    ASSERT_GT(hint->Alpha(), 0.5f);
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterUnlockForm, DataManager::DrFellers()[1]));
    // Checked after each frame, because a single look at the end would also accept a hint that had
    // simply faded out by itself.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_EQ(hint->Alpha(), 0.f) << "frame " << frame;
    }
    GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
    Frames(20);
    EXPECT_GT(hint->Alpha(), 0.5f);
}

} // namespace
} // namespace tc::game
