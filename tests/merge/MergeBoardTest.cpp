/*
 * Checks the merge economy from single calculations up to a whole board. The first tests feed
 * inputs to the price, layout and saved-array helpers; the later ones build a MergeBoardWorld and
 * check that the cell, the saved code and the saved price agree. In the save, a code of 0 or more
 * is a character's level counted from zero, -1 is an open empty slot and -2 a slot not opened yet.
 * A price of "-1" marks a character that came from a merge, and an empty slot has price "0".
 */
#include "MergeBoardFixture.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "game/economy/MergePrices.h"
#include "game/economy/SlotLayoutConfigs.h"
#include "game/numbers/NumberUtility.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using merge_testing::MergeBoardWorld;
using Payment = CharacterMergeManager::Payment;

// From 5 up the cases stay four levels behind the maximum: 5 gives 1, 6 gives 2, 29 gives 25. A
// maximum of 4 already gives 1, and the cases below it give 0.
TEST(MergePricesTest, QuickBuyLevelFollowsTheMaximum) {
    const std::vector<std::pair<int, int>> cases{{0, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {29, 25}};
    for (auto [maximum, level] : cases)
        EXPECT_EQ(MergePrices::QuickBuySkinIndex(maximum), level) << "maximum " << maximum;
}

TEST(MergePricesTest, PriceGrowsBySixFifthsRoundedUp) {
    struct Case {
        std::int64_t base;
        int buys;
        int price;
    };
    // Rounding happens once, on the final product. Base 5 after three buys is 5 * 1.728 = 8.64, so
    // 9; rounding up after each buy would go 6, 8, 10.
    const std::vector<Case> cases{{5, 3, 9},     {100, 0, 100}, {100, 1, 120},
                                  {100, 2, 144}, {100, 3, 173}, {100, 4, 208}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberUtility::CalculateCharacterPrice(c.base, c.buys), BigInteger(c.price))
            << c.base << " after " << c.buys;
}

TEST(MergePricesTest, RefundsAndParachuteRoundUp) {
    struct Case {
        const char* stored;
        // Set to 999 where the current price must be ignored: using it by mistake would give a
        // refund of 500.
        int current;
        // Half, rounded up: 37 gives 18.5 and so 19, and 173 gives 86.5 and so 87.
        int refund;
    };
    // Bought, bought at an odd price, free, merged (half the level's price now), damaged text.
    const std::vector<Case> cases{{"30", 999, 15}, {"37", 999, 19}, {"0", 999, 0},
                                  {"-1", 173, 87}, {"abc", 999, 0}, {"-7", 999, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MergePrices::DeleteRefund(c.stored, BigInteger(c.current)), BigInteger(c.refund))
            << c.stored;
    // The reward is two and a half times the price, which is exact for 30.
    EXPECT_EQ(MergePrices::ParachuteReward(BigInteger(30)), BigInteger(75));
    EXPECT_EQ(MergePrices::ParachuteReward(BigInteger(37)), BigInteger(93)); // 92.5 rounds up
}

TEST(SlotLayoutConfigsTest, RowsAreCentredAndRunDown) {
    // Layout index i shows 4 + i cells, so index 3, used below, has seven.
    for (int i = 0; i < SlotLayoutConfigs::Count; ++i)
        EXPECT_EQ(SlotLayoutConfigs::VisibleCount(SlotLayoutConfigs::Get(i)), 4 + i);
    // Seven cells fall into rows of 3, 3 and 1. With a height of 120 the rows sit at 120, 0 and
    // -120, and the single cell of the last row is centred at x = 0.
    const auto positions = SlotLayoutConfigs::CellPositions(SlotLayoutConfigs::Get(3), 100.f, 120.f);
    const std::vector<glm::vec2> expected{{-100, 120}, {0, 120}, {100, 120}, {-100, 0},
                                          {0, 0},      {100, 0}, {0, -120}};
    EXPECT_EQ(positions, expected);
}

// The saved arrays as the board reads them: prices missing from a short array read "0"; the first
// free cell skips characters, locked cells and cells never opened.
TEST(MergeBoardValueTest, ReadsTheSaveAndFindsTheFirstFreeCell) {
    // The code array sets the board's size, here 4, although there is just one price.
    MergeBoard board = MergeBoard::FromSaved({3, -2, -1, -1}, {"120"});
    ASSERT_EQ(board.Size(), 4);
    EXPECT_EQ(board.Cell(0).price, "120");
    EXPECT_EQ(board.Cell(3).price, "0");
    EXPECT_TRUE(board.HoldsCharacter(0));
    EXPECT_FALSE(board.IsFree(1));
    // Cell 2 has code -1 and would be the first free one, so it is the lock that moves the answer
    // on to cell 3.
    board.SetLocked(2, true);
    EXPECT_EQ(board.FirstFreeCell(), 3);
    // Now the cells are a character, a slot not opened, a locked one and another character, which
    // leaves nothing free.
    board.Set(3, 0, "100");
    EXPECT_EQ(board.FirstFreeCell(), std::nullopt);
    // An index past the end reads as a slot not opened instead of failing.
    EXPECT_EQ(board.Cell(99).code, MergeBoard::NotOpened);
}

TEST(MergeBoardTest, OpeningShowsSlotsByUnlockLevelAndStoredCharacters) {
    MergeBoardWorld w;
    w.player->SetMergeSlotInfo(2, 5, "-1"); // open slots already stored keep their character
    w.Open();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w.Cell(i).IsLocked(), i >= 4) << i; // the first four open at level 0
    // Opening the board also rewrites the save: slot 0 is now open and empty, while slot 4 stays
    // not opened.
    EXPECT_EQ(w.Code(0), -1);
    EXPECT_EQ(w.Code(4), -2);
    EXPECT_FALSE(w.Cell(2).IsEmpty());
    EXPECT_EQ(w.Cell(2).SkinIndex(), 5);
    // The label counts from one, so stored level 5 reads 6.
    EXPECT_EQ(w.Cell(2).LevelText()->GetText(), "6");
    EXPECT_EQ(w.VisibleCells(), 4);
    MergeSlot* empty = nullptr;
    ASSERT_TRUE(w.manager->GetEmptySlot(empty));
    EXPECT_EQ(empty->SlotIndex(), 0);
}

TEST(MergeBoardTest, BuyingPaysRecordsThePriceAndRaisesIt) {
    MergeBoardWorld w;
    w.Open();
    w.player->SetDiamond(BigInteger(1000));
    // Read before buying, because the purchase raises the price and the recorded one must be what
    // was paid.
    const BigInteger first = w.manager->GetCharacterPrice(0);
    ASSERT_TRUE(w.manager->BuyCharacter(w.Cell(0), 0, Payment::Diamond));
    EXPECT_EQ(w.player->Diamond(), BigInteger(1000) - first);
    EXPECT_EQ(w.Code(0), 0);
    EXPECT_EQ(w.Price(0), first.ToString());
    EXPECT_EQ(w.player->CharacterBuyTimes[0], 1);
    // The expected price is worked out from the table's base price and one earlier purchase,
    // independently of the manager.
    const std::int64_t base = DataManager::DrFellers()[0]->diamond_price;
    EXPECT_EQ(w.manager->GetCharacterPrice(0), NumberUtility::CalculateCharacterPrice(base, 1));

    // A video purchase costs nothing but still records and raises the price.
    const BigInteger second = w.manager->GetCharacterPrice(0);
    ASSERT_TRUE(w.manager->BuyCharacter(w.Cell(1), 0, Payment::Video));
    EXPECT_EQ(w.Price(1), second.ToString());
    EXPECT_EQ(w.player->CharacterBuyTimes[0], 2);
    EXPECT_EQ(w.player->Diamond(), BigInteger(1000) - first);

    // Refused: a taken cell, a locked cell, too few diamonds. Nothing changes.
    w.player->SetDiamond(BigInteger(0));
    // Paying by video here and on the next line rules out the empty balance as the cause, leaving
    // the taken cell and then the locked one.
    EXPECT_FALSE(w.manager->BuyCharacter(w.Cell(0), 0, Payment::Video));
    EXPECT_FALSE(w.manager->BuyCharacter(w.Cell(5), 0, Payment::Video));
    // Cell 2 is open and empty, so the balance is the one reason left to refuse.
    EXPECT_FALSE(w.manager->BuyCharacter(w.Cell(2), 0, Payment::Diamond));
    EXPECT_TRUE(w.Cell(2).IsEmpty());
    EXPECT_EQ(w.player->CharacterBuyTimes[0], 2);
}

TEST(MergeBoardTest, DeleteRefundsHalfOfWhatWasPaid) {
    MergeBoardWorld w;
    w.Open();
    w.player->SetDiamond(BigInteger(1000));
    // Works out the quick-buy price ahead of the free purchase, which records it.
    w.manager->CalculateCurrentQuickBuyPrice();
    const BigInteger paid = w.manager->GetCharacterPrice(0);
    ASSERT_TRUE(w.manager->BuyCharacter(w.Cell(0), 0, Payment::Diamond));
    ASSERT_TRUE(w.manager->BuyCharacter(w.Cell(1), 0, Payment::Free));
    // Writes a merged character straight into the save; the refresh on the next line makes the
    // cell pick it up.
    w.player->SetMergeSlotInfo(2, 3, "-1");
    w.manager->RefreshMergeSlotLockState(0, true);

    // Taken after the paid purchase, so the later comparison covers the three refunds alone.
    const BigInteger before = w.player->Diamond();
    // Adding 1 before the integer division rounds a half up: a price of 37 gives 38 / 2 = 19.
    EXPECT_EQ(w.manager->DeleteCharacter(w.Cell(0)), (paid + BigInteger(1)) / BigInteger(2));
    // The free character was recorded at the quick-buy price, so it refunds half of that.
    EXPECT_EQ(w.Price(1), w.manager->CurrentQuickBuyPrice.ToString());
    EXPECT_EQ(w.manager->DeleteCharacter(w.Cell(1)),
              (w.manager->CurrentQuickBuyPrice + BigInteger(1)) / BigInteger(2));
    // A merged one refunds half its level's current price, which follows later purchases.
    w.player->IncreaseCharacterBuyTimes(3, 2);
    // Called by hand so that the price read next includes the two added purchases without running
    // a frame.
    w.runtime->OnCharacterBuyTimesChangedListener(3);
    const BigInteger merged = w.manager->GetCharacterPrice(3);
    EXPECT_EQ(w.manager->DeleteCharacter(w.Cell(2)), (merged + BigInteger(1)) / BigInteger(2));

    // The refunds are returned by DeleteCharacter and also credited to the player, so the balance
    // must grow by their sum.
    EXPECT_EQ(w.player->Diamond(), before + (paid + BigInteger(1)) / BigInteger(2) +
                                       (w.manager->CurrentQuickBuyPrice + BigInteger(1)) / BigInteger(2) +
                                       (merged + BigInteger(1)) / BigInteger(2));
    // Deleting has to clear the cell, the code and the price together, whichever way the character
    // was obtained.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.Cell(i).IsEmpty());
        EXPECT_EQ(w.Code(i), -1);
        EXPECT_EQ(w.Price(i), "0");
    }
}

TEST(MergeBoardTest, MergeReachesANewMaximumOnce) {
    MergeBoardWorld w;
    w.Open({0, 0, 0, 0});
    // The first cell is the source and empties; the merged character, one level higher, ends up in
    // the second.
    ASSERT_TRUE(w.manager->TryToMerge(w.Cell(0), w.Cell(1)));
    EXPECT_EQ(w.player->MaxUnlockedSkinLevel(), 1);
    EXPECT_EQ(w.view.newMaxima, std::vector<int>{1});
    EXPECT_TRUE(w.Cell(0).IsEmpty());
    EXPECT_EQ(w.Cell(1).SkinIndex(), 1);
    // No frame has run yet: the save changes at once and does not wait for the animation.
    EXPECT_EQ(w.Code(0), -1);
    EXPECT_EQ(w.Price(0), "0");
    EXPECT_EQ(w.Code(1), 1);
    EXPECT_EQ(w.Price(1), "-1");
    // Level 1 again: a merge, but no new maximum.
    ASSERT_TRUE(w.manager->TryToMerge(w.Cell(2), w.Cell(3)));
    EXPECT_EQ(w.view.newMaxima, std::vector<int>{1});
    // The view hears of both merges, though just the first brought a new maximum.
    EXPECT_EQ(w.view.merges, 2);
    // The animation ends with the new level shown.
    w.Frames(60);
    // Sixty frames are one second of game time. Cell 3 holds level 1, shown as 2.
    EXPECT_EQ(w.Cell(3).LevelText()->GetText(), "2");
    EXPECT_FALSE(w.Cell(3).MergeImage()->GetObject().ActiveSelf());
}

TEST(MergeBoardTest, DifferentLevelsSwapAndTopLevelsStay) {
    MergeBoardWorld w;
    w.Open({2, 5});
    // Gives cell 1 the merged mark while cell 0 keeps a purchase price, so the swap of prices can
    // be told apart below.
    w.player->SetMergeSlotInfo(1, 5, "-1");
    w.manager->RefreshMergeSlotLockState(0, true);
    // False means that no merge took place; the two characters have still changed places.
    EXPECT_FALSE(w.manager->TryToMerge(w.Cell(0), w.Cell(1)));
    EXPECT_EQ(w.Cell(0).SkinIndex(), 5);
    EXPECT_EQ(w.Cell(1).SkinIndex(), 2);
    EXPECT_EQ(w.Code(0), 5);
    EXPECT_EQ(w.Price(0), "-1");
    EXPECT_EQ(w.Code(1), 2);
    EXPECT_NE(w.Price(1), "-1");

    const int last = w.manager->CharacterCount() - 1;
    // Other cases here use 29 as the last level, so a change in the size of the table should be
    // noticed at this line.
    ASSERT_EQ(last, 29);
    w.player->SetMergeSlotInfo(2, last, "-1");
    w.player->SetMergeSlotInfo(3, last, "-1");
    w.manager->RefreshMergeSlotLockState(0, true);
    // The levels are equal but there is no level 30 to merge into, so both cells stay as they are.
    EXPECT_FALSE(w.manager->TryToMerge(w.Cell(2), w.Cell(3)));
    EXPECT_EQ(w.Code(2), last);
    EXPECT_EQ(w.Code(3), last);
    EXPECT_FALSE(w.Cell(2).IsEmpty());
    // Neither buying levels 2 and 5 nor storing 29 raises the maximum.
    EXPECT_EQ(w.player->MaxUnlockedSkinLevel(), 0);
    EXPECT_TRUE(w.view.newMaxima.empty());
}

TEST(MergeBoardTest, MergeablePairIsTheFirstEqualPairThatWouldMerge) {
    struct Case {
        std::initializer_list<int> levels;
        int frozen;        // a cell being dragged, or -1
        int first, second; // expected cells, -1 for none
    };
    // With levels 3, 1, 3, 1 the search starts at cell 0 and finds its equal in cell 2. Freezing
    // cell 0 takes it out, which leaves the pair 1 and 3.
    const Case cases[] = {
        {{}, -1, -1, -1},     {{3, 1, 3, 1}, -1, 0, 2}, {{3, 1, 3, 1}, 0, 1, 3},
        {{2, 4}, -1, -1, -1}, {{29, 29}, -1, -1, -1}, // the last level merges into nothing
    };
    for (const auto& c : cases) {
        // A new world for each case keeps characters and frozen cells from carrying over.
        MergeBoardWorld w;
        w.Open(c.levels);
        if (c.frozen >= 0)
            w.Cell(c.frozen).SetIsFreezed(true);
        // Both pointers are null when there is no pair, which the checks below turn into -1.
        auto [a, b] = w.manager->FindMergeablePair();
        EXPECT_EQ(a ? a->SlotIndex() : -1, c.first) << "case with frozen " << c.frozen;
        EXPECT_EQ(b ? b->SlotIndex() : -1, c.second) << "case with frozen " << c.frozen;
    }
}

TEST(MergeBoardTest, MoveTakesCodeAndPriceAlong) {
    MergeBoardWorld w;
    w.Open({4});
    // Read before the move, which resets the source cell.
    const std::string price = w.Price(0);
    ASSERT_TRUE(w.manager->MoveCharacter(w.Cell(0), w.Cell(3)));
    EXPECT_TRUE(w.Cell(0).IsEmpty());
    EXPECT_EQ(w.Cell(3).SkinIndex(), 4);
    EXPECT_EQ(w.Code(3), 4);
    EXPECT_EQ(w.Price(3), price);
    EXPECT_EQ(w.Code(0), -1);
    EXPECT_FALSE(w.manager->MoveCharacter(w.Cell(3), w.Cell(6))); // locked
    // A refused move leaves the character in its source cell.
    EXPECT_EQ(w.Code(3), 4);
}

TEST(MergeBoardTest, AddSlotShowsOneMoreCellUpToTwelve) {
    MergeBoardWorld w;
    w.Open();
    std::vector<int> visible;
    // Four cells show at the start, so eight calls reach twelve and the last two must change
    // nothing.
    for (int i = 0; i < 10; ++i) {
        w.manager->AddSlot();
        visible.push_back(w.VisibleCells());
    }
    EXPECT_EQ(visible, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 12, 12}));
    EXPECT_EQ(w.player->MergeSlotLayoutConfigIndex(), 8);
    // The position fits three rows of four: the last column lies 1.5 widths right of the centre
    // and the last row one height below it, so cell 11 is at (300, -220).
    EXPECT_EQ(w.Cell(11).GetTransform().LocalPosition(),
              glm::vec3(MergeBoardWorld::CellWidth * 1.5f, -MergeBoardWorld::CellHeight, 0.f));
}

TEST(MergeBoardTest, NewMaximumOpensSlotsAndVideoOpensOne) {
    MergeBoardWorld w;
    w.Open();
    // Reaching level 2 opens slots 4 and 5 (unlock levels 1 and 2), each adding a cell.
    w.manager->RefreshMergeSlotLockState(2, false);
    EXPECT_FALSE(w.Cell(4).IsLocked());
    EXPECT_FALSE(w.Cell(5).IsLocked());
    EXPECT_TRUE(w.Cell(6).IsLocked());
    EXPECT_EQ(w.Code(5), -1);
    EXPECT_EQ(w.VisibleCells(), 6);
    // Slot 9 opens out of turn, while slot 6 is still locked, and adds one visible cell.
    w.manager->UnlockSlotByVideo(w.Cell(9));
    EXPECT_FALSE(w.Cell(9).IsLocked());
    EXPECT_EQ(w.Code(9), -1);
    EXPECT_EQ(w.VisibleCells(), 7);
    // Slot 9 never goes back to -2 when the level catches up.
    w.manager->RefreshMergeSlotLockState(6, false);
    EXPECT_EQ(w.Code(9), -1);
}

TEST(MergeBoardTest, ParachuteTimerCountsScaledTimeOnlyWhileRunning) {
    MergeBoardWorld w;
    CharacterMergeManager& m = *w.manager;
    const float interval = static_cast<float>(w.config.ParachuteRewardInterval);
    // The first argument is scaled time, the second real time.
    m.OnUpdate(interval * 2, interval * 2); // not started
    EXPECT_FALSE(m.IsParachuteAvailable);
    m.ResetParachuteTimer();
    // Ten intervals of real time would fire the timer at once if they counted.
    m.OnUpdate(interval * 0.5f, interval * 10); // real time does not count
    m.OnUpdate(interval * 0.5f, 0.f);           // exactly the interval is not enough
    EXPECT_FALSE(m.IsParachuteAvailable);
    // The timer has reached the interval exactly, so the extra second below would fire it if it
    // were still running.
    m.StopParachuteTimer();
    m.OnUpdate(1.f, 1.f);
    EXPECT_FALSE(m.IsParachuteAvailable);
    m.ResetParachuteTimer();
    m.OnUpdate(interval + 0.01f, 0.f);
    EXPECT_TRUE(m.IsParachuteAvailable);
    // Firing stops the timer and sets it back to zero, so a further parachute needs another reset.
    EXPECT_FALSE(m.IsParachuteTimerRunning());
    EXPECT_EQ(m.ParachuteTimer(), 0.f);
    // A reset also withdraws a parachute that is already on offer.
    m.ResetParachuteTimer();
    EXPECT_FALSE(m.IsParachuteAvailable);
}

TEST(MergeBoardTest, QuickBuyAffordabilityFollowsDiamonds) {
    MergeBoardWorld w;
    // A maximum of 6 offers level 2 for quick buying, as in the first test's cases.
    w.player->SetMaxUnlockedSkinLevel(6);
    w.player->SetDiamond(BigInteger(0));
    // Lets the events from the two setters arrive before the price is worked out.
    w.Frames(1);
    w.manager->CalculateCurrentQuickBuyPrice();
    EXPECT_EQ(w.manager->CurrentQuickBuySkinIndex, 2);
    EXPECT_EQ(w.manager->CurrentQuickBuyPrice, w.manager->GetCharacterPrice(2));
    EXPECT_FALSE(w.manager->IsQuickBuyAfford);
    // Exactly the price is enough to afford it.
    w.player->SetDiamond(w.manager->CurrentQuickBuyPrice);
    w.Frames(1); // the event arrives with the next update
    EXPECT_TRUE(w.manager->IsQuickBuyAfford);
}

TEST(MergeSlotTest, PointerDownWithThePrimaryButtonClicksAndDragFades) {
    MergeBoardWorld w;
    w.Open({0});
    PointerEventData press;
    press.button = 1;
    // Button 1 must not click, so the list checked below holds just the press with button 0.
    w.Cell(0).Trigger()->OnPointerDown(press);
    press.button = 0;
    w.Cell(0).Trigger()->OnPointerDown(press);
    EXPECT_EQ(w.clicked, std::vector<int>{0});
    w.Cell(0).SetIsFreezed(true);
    // Freezing a cell, as a drag does, lowers the alpha of its Fade group to 0.7.
    EXPECT_FLOAT_EQ(
        w.Cell(0).GetObject().GetTransform().Find("Fade")->Object().GetComponent<CanvasGroup>()->Alpha(),
        0.7f);
    w.Cell(0).SetHighlighState(true);
    EXPECT_TRUE(w.Cell(0).IsHighlighted());
    // Cell 5 is still locked at level 0, so it shows the video icon in place of a character.
    w.Cell(5).RefreshState(true);
    EXPECT_TRUE(w.Cell(5).VideoIcon()->ActiveSelf());
    EXPECT_FALSE(w.Cell(5).CharacterImage()->GetObject().ActiveSelf());
}

} // namespace
} // namespace tc::game
