// Every player command of the merge board and the upgrades, asked on a board without its form:
// the typed refusal, the hint it shows, and that a refused command changes nothing.
#include "MergeBoardFixture.h"

#include "game/economy/BuyCharacterCommand.h"
#include "game/economy/DeleteCharacterCommand.h"
#include "game/economy/MergeCommand.h"
#include "game/economy/MoveCharacterCommand.h"
#include "game/economy/QuickBuyCommand.h"
#include "game/economy/UnlockSlotCommand.h"
#include "game/workers/LevelUpCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace tc::game {
namespace {

using merge_testing::MergeBoardWorld;
using Payment = CharacterMergeManager::Payment;

// One refused command: the board and diamonds to prepare, the command to run, and the status and
// hint expected. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct RefusalCase {
    const char* name;
    // Characters put in the first open cells (levels 0-29), then the diamonds left.
    std::vector<int> levels;
    int diamonds;
    // Takes the world as an argument because the cells and the manager exist only once the test
    // has built its board.
    std::function<CommandStatus(MergeBoardWorld&)> run;
    CommandStatus expected;
    // Empty for a refusal that has no hint text.
    std::string_view hint;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

CommandStatus Quick(MergeBoardWorld& w) {
    return RunCommand(QuickBuyCommand(*w.manager));
}
// `video` tells the command whether a video is ready; the diamond cases pass false.
CommandStatus Buy(MergeBoardWorld& w, int level, Payment payment, bool video) {
    return RunCommand(BuyCharacterCommand(*w.manager, level, payment, video));
}
CommandStatus Merge(MergeBoardWorld& w, int from, int to) {
    return RunCommand(MergeCommand(*w.manager, w.Cell(from), w.Cell(to)));
}
CommandStatus Move(MergeBoardWorld& w, int from, int to) {
    return RunCommand(MoveCharacterCommand(*w.manager, w.Cell(from), w.Cell(to)));
}

// The board opens with four free cells, so {0, 0, 1, 2} fills it, while cells 6 and 8 are locked.
// Each case leaves the reason under test as the deciding one: ShopUnknownLevel has plenty of
// diamonds and room, but asks for 30, one past the last level. ShopDiamondsFirst lacks both money
// and room, so its status shows which is checked first.
const RefusalCase kCases[] = {
    {"QuickBuyFullBoard", {0, 0, 1, 2}, 10000, Quick, CommandStatus::NoRoom, "SPACE IS FULL"},
    {"QuickBuyTooFewDiamonds", {}, 0, Quick, CommandStatus::NotEnoughDiamonds, "NOT ENOUGH DIAMONDS"},
    // The shop asks for the money before the room, the video before the room.
    {"ShopDiamondsFirst",
     {0, 0, 1, 2},
     0,
     [](auto& w) { return Buy(w, 0, Payment::Diamond, false); },
     CommandStatus::NotEnoughDiamonds,
     "NOT ENOUGH DIAMONDS"},
    {"ShopFullBoard",
     {0, 0, 1, 2},
     10000,
     [](auto& w) { return Buy(w, 0, Payment::Diamond, false); },
     CommandStatus::NoRoom,
     "SPACE IS FULL"},
    {"ShopVideoNotReady",
     {0, 0, 1, 2},
     0,
     [](auto& w) { return Buy(w, 1, Payment::Video, false); },
     CommandStatus::NoVideo,
     "AD IS NOT READY"},
    {"ShopVideoFullBoard",
     {0, 0, 1, 2},
     0,
     [](auto& w) { return Buy(w, 1, Payment::Video, true); },
     CommandStatus::NoRoom,
     "SPACE IS FULL"},
    {"ShopUnknownLevel",
     {},
     10000,
     [](auto& w) { return Buy(w, 30, Payment::Diamond, false); },
     CommandStatus::InvalidTarget,
     ""},
    {"MergeTopLevels", {29, 29}, 0, [](auto& w) { return Merge(w, 0, 1); }, CommandStatus::MaxLevel, ""},
    {"MergeOntoItself", {3}, 0, [](auto& w) { return Merge(w, 0, 0); }, CommandStatus::InvalidTarget, ""},
    {"MergeOntoEmpty", {3}, 0, [](auto& w) { return Merge(w, 0, 2); }, CommandStatus::InvalidTarget, ""},
    {"MoveOntoTaken", {3, 4}, 0, [](auto& w) { return Move(w, 0, 1); }, CommandStatus::InvalidTarget, ""},
    {"MoveOntoLocked", {3}, 0, [](auto& w) { return Move(w, 0, 6); }, CommandStatus::InvalidTarget, ""},
    {"MoveFromEmpty", {}, 0, [](auto& w) { return Move(w, 0, 1); }, CommandStatus::InvalidTarget, ""},
    {"DeleteEmpty",
     {},
     0,
     [](auto& w) { return RunCommand(DeleteCharacterCommand(*w.manager, w.Cell(0))); },
     CommandStatus::InvalidTarget,
     ""},
    {"UnlockOpenCell",
     {},
     0,
     [](auto& w) { return RunCommand(UnlockSlotCommand(*w.manager, w.Cell(0), true)); },
     CommandStatus::InvalidTarget,
     ""},
    {"UnlockWithoutVideo",
     {},
     0,
     [](auto& w) { return RunCommand(UnlockSlotCommand(*w.manager, w.Cell(8), false)); },
     CommandStatus::NoVideo,
     "AD IS NOT READY"},
};

class CommandRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CommandRefusalTest, RefusesWithItsReasonAndChangesNothing) {
    const RefusalCase& c = GetParam();
    // A new world for each case, so nothing a command did can reach the next one.
    MergeBoardWorld w;
    w.Open({});
    for (int level : c.levels) {
        // Writes the character straight into the player's data, without a purchase, so neither the
        // diamonds nor the highest unlocked level change. "-1" stands in the price field.
        w.player->SetMergeSlotInfo(w.manager->GetEmptySlot()->SlotIndex(), level, "-1");
        // Brings the cells up to date with the data, so that the next GetEmptySlot moves on: for
        // {3, 4}, level 3 lands in cell 0 and level 4 in cell 1.
        w.manager->RefreshMergeSlotLockState(0, true);
    }
    w.player->SetDiamond(BigInteger(c.diamonds));
    // The quick-buy command goes by this stored price, so it is worked out before the command
    // runs.
    w.manager->CalculateCurrentQuickBuyPrice();
    // Copies, not references, taken after the set-up and before the command, so the comparisons
    // below see any change the command makes.
    const std::vector<int> codes = w.player->MergeSlotCharacterIDs;
    const std::vector<std::string> prices = w.player->MergeSlotCharacterPrice;
    const int layout = w.player->MergeSlotLayoutConfigIndex();

    EXPECT_EQ(c.run(w), c.expected);
    // The hint is looked up from the status, as there is no form here to show it.
    EXPECT_EQ(RefusalHint(c.expected), c.hint);
    EXPECT_EQ(w.player->MergeSlotCharacterIDs, codes);
    EXPECT_EQ(w.player->MergeSlotCharacterPrice, prices);
    EXPECT_EQ(w.player->Diamond(), BigInteger(c.diamonds));
    EXPECT_EQ(w.player->MergeSlotLayoutConfigIndex(), layout);
    // Still 0 even for the case with two characters of level 29, because the set-up bypassed the
    // purchase and merge paths.
    EXPECT_EQ(w.player->MaxUnlockedSkinLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandRefusalTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One board carried through a chain of commands, each needing the result of the one before, so the
// statuses are asserted and a failure ends the test. Two characters of level 0 land in cells 0 and
// 1, merge into level 1 in cell 1, move to cell 3 and are deleted there.
TEST(CommandRunTest, AllowedCommandsChangeTheBoard) {
    MergeBoardWorld w;
    w.Open({});
    w.player->SetDiamond(BigInteger(10000));
    w.manager->CalculateCurrentQuickBuyPrice();
    ASSERT_EQ(Quick(w), CommandStatus::Ok);
    ASSERT_EQ(Buy(w, 0, Payment::Video, true), CommandStatus::Ok);
    EXPECT_EQ(w.Code(0), 0);
    EXPECT_EQ(w.Code(1), 0);
    ASSERT_EQ(Merge(w, 0, 1), CommandStatus::Ok);
    EXPECT_EQ(w.Code(1), 1);
    ASSERT_EQ(Move(w, 1, 3), CommandStatus::Ok);
    EXPECT_EQ(w.Code(3), 1);
    // -1 is the code of an open, empty cell: the move leaves it behind, and the unlocked cell 8
    // and the deleted cell 3 get it too.
    EXPECT_EQ(w.Code(1), -1);
    ASSERT_EQ(RunCommand(UnlockSlotCommand(*w.manager, w.Cell(8), true)), CommandStatus::Ok);
    EXPECT_EQ(w.Code(8), -1);
    ASSERT_EQ(RunCommand(DeleteCharacterCommand(*w.manager, w.Cell(3))), CommandStatus::Ok);
    EXPECT_EQ(w.Code(3), -1);
}

// A price, the gold at hand and the status that the upgrade check must give for them.
struct LevelUpCase {
    const char* name;
    long long price;
    long long gold;
    CommandStatus expected;
};

void PrintTo(const LevelUpCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelUpCheckTest : public ::testing::TestWithParam<LevelUpCase> {};

// -1 is the price of a level that does not exist: no amount of gold buys it.
TEST_P(LevelUpCheckTest, PriceAgainstGold) {
    const LevelUpCase& c = GetParam();
    // Check takes just the two amounts, so no game world is needed here.
    EXPECT_EQ(LevelUpCommand::Check(BigInteger(c.price), BigInteger(c.gold)), c.expected);
}

// MaxWithMinusOneGold shows that the missing level must be ruled out before the amounts are
// compared, since -1 gold would otherwise cover a price of -1. A price of 0 is a real one and can
// be paid with no gold. 49 against 50 is refused and 50 against 50 is allowed, which fixes the
// boundary.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, LevelUpCheckTest,
    ::testing::Values(LevelUpCase{"MaxWithPlentyOfGold", -1, 1000000, CommandStatus::MaxLevel},
                      LevelUpCase{"MaxWithMinusOneGold", -1, -1, CommandStatus::MaxLevel},
                      LevelUpCase{"OneShort", 50, 49, CommandStatus::NotEnoughGold},
                      LevelUpCase{"ExactGold", 50, 50, CommandStatus::Ok},
                      LevelUpCase{"Free", 0, 0, CommandStatus::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tc::game
