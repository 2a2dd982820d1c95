// The merge board played end to end on the headless game, by clicks and drags of a timeline as a
// player's finger would make them (reference pixels, origin bottom left), checked by what the
// screen shows (timeline probes) and by what is saved.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using namespace tc::testing;

// Where the controls of our layouts are.
constexpr const char* kCollect = "360 190";
constexpr const char* kMergeButton = "82 760";
constexpr const char* kQuickBuy = "360 175";
constexpr const char* kTrash = "90 175";
constexpr const char* kUnlockOk = "360 300";
constexpr const char* kStart = "360 54";
// The board's first cells while four are open (2 × 2).
constexpr const char* kCell0 = "285 555";
constexpr const char* kCell1 = "435 555";

const std::string kBoard = "CharacterMergeForm/Background/MergeArea/Board";
const std::string kDiamonds = "CharacterMergeForm/Background/Top/Diamond/Amount";
const std::string kPrice = "CharacterMergeForm/Background/QuickBuyArea/QuickBuy/Price";

std::string Cell(int index, const std::string& part = "") {
    return kBoard + "/MergeSlot " + std::to_string(index) + (part.empty() ? "" : "/" + part);
}

long long Number(const std::string& text) {
    return std::stoll(text);
}

std::string Int(const std::string& dump, const std::string& key) {
    std::smatch m;
    return std::regex_search(dump, m, std::regex("\n" + key + "\tint\t(-?[0-9]+)")) ? m[1].str() : "<none>";
}

std::string Decoded(const std::string& dump, const std::string& key) {
    std::smatch m;
    return std::regex_search(dump, m, std::regex("\n" + key + "\tstring\t[^\n]*\n\t= ([^\n]*)")) ? m[1].str()
                                                                                                 : "<none>";
}

std::string Wearing(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex(R"(Workers now: [^\n]*wearing ([^\n]*))")) ? m[1].str()
                                                                                              : "<none>";
}

// A new player finishes the first level and collects; the board then opens by itself (the level
// is over), gives a free character and teaches buying, merging and starting. The merge makes a
// new character level, which the dialog announces and which becomes the crew's look: the next
// level's workers wear it.
TEST(MergeBoardPlay, FirstOpeningTeachesBuyingAndMergingAndTheNewLevelIsWornInTheNextLevel) {
    auto profile = FreshProfile("tc_merge_play_first");
    std::string timeline = std::string() +
                           "await GameFinishForm/Container/Get/Button\n"
                           "+20 probe level1\n"
                           "+20 click " +
                           kCollect +
                           "\n"
                           "await CharacterMergeForm/Background/StartArea/Start\n"
                           "+40 probe opened\n"
                           "+41 back\n"
                           "+60 probe back\n"
                           "+70 click " +
                           kQuickBuy +
                           "\n"
                           "+110 probe bought\n"
                           "+120 drag " +
                           kCell0 + " " + kCell1 +
                           " 12\n"
                           "+180 probe merged\n"
                           "+190 click " +
                           kUnlockOk +
                           "\n"
                           "+240 probe cut\n"
                           "+250 click " +
                           kStart +
                           "\n"
                           "await !CharacterMergeForm\n"
                           "+600 quit\n";
    GameRun run = RunGame("--headless --no-bot --seconds 400 --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;

    auto opened = ProbeView::Of(run.output, "opened");
    ASSERT_TRUE(opened.Found()) << run.output;
    EXPECT_EQ(opened.SpriteOf(Cell(0, "Fade/Icons/Character")), "character_01") << "the free character";
    EXPECT_FALSE(opened.Shows(Cell(1, "Fade/Icons/Character")));
    EXPECT_TRUE(opened.Shows("GuideRoot/Forms/BuyWorkerGuideForm"));
    EXPECT_TRUE(opened.Shows("GuideRoot/Mask"));
    long long diamonds = Number(opened.TextOf(kDiamonds));
    long long price = Number(opened.TextOf(kPrice));

    auto back = ProbeView::Of(run.output, "back");
    EXPECT_TRUE(back.Shows(kBoard)) << "the back key does nothing during the tutorial";
    EXPECT_TRUE(back.Shows("GuideRoot/Forms/BuyWorkerGuideForm"));

    auto bought = ProbeView::Of(run.output, "bought");
    EXPECT_EQ(bought.SpriteOf(Cell(1, "Fade/Icons/Character")), "character_01");
    EXPECT_EQ(Number(bought.TextOf(kDiamonds)), diamonds - price);
    EXPECT_FALSE(bought.Shows("GuideRoot/Forms/BuyWorkerGuideForm"));
    EXPECT_TRUE(bought.Shows("GuideRoot/Forms/MergeWorkerGuideForm"));

    auto merged = ProbeView::Of(run.output, "merged");
    EXPECT_TRUE(merged.Shows("CharacterUnlockForm/Body/Ok")) << "the new level is announced";
    EXPECT_EQ(merged.TextOf("CharacterUnlockForm/Body/Level"), "Lv.2");
    EXPECT_EQ(merged.TextOf("CharacterMergeForm/Background/Viewer/Level"), "Lv.2");
    EXPECT_FALSE(merged.Shows("GuideRoot/Forms/MergeWorkerGuideForm"));
    EXPECT_TRUE(merged.Shows(Cell(5))) << "the first merge opens a cell (3 x 2 board)";

    auto cut = ProbeView::Of(run.output, "cut");
    EXPECT_FALSE(cut.Shows("CharacterUnlockForm"));
    EXPECT_TRUE(cut.Shows("GuideRoot/Forms/CutBtnGuideForm"));

    std::smatch levels;
    ASSERT_TRUE(
        std::regex_search(run.output, levels, std::regex(R"(Levels started: ([0-9]+), finished: ([0-9]+))")));
    EXPECT_EQ(levels[1], "2") << "start led to the next level";
    EXPECT_EQ(levels[2], "1");

    std::string dump = Dump(profile);
    EXPECT_EQ(Int(dump, "MaxUnlockedSkinLevel"), "1") << dump;
    EXPECT_EQ(Int(dump, "CurrentSkin"), "1") << dump;
    for (const char* key : {"SpawnFirstFreeCharacter", "QuickBuyGuide", "MergeGuide"})
        EXPECT_NE(Int(dump, key), "<none>") << key << " is stored: " << dump;
    EXPECT_EQ(Decoded(dump, "MergeSlotCharacterIDs"), "[-1, 1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2]")
        << dump;

    // The first level's crew against the next level's: the new character level is worn.
    GameRun fresh =
        RunGame("--headless --no-bot --frames 400 --profile " + FreshProfile("tc_merge_play_plain").string());
    std::string before = Wearing(fresh.output), after = Wearing(run.output);
    EXPECT_NE(before, "<none>") << fresh.output;
    EXPECT_NE(after, "<none>") << run.output;
    EXPECT_NE(after, before) << "the next level's crew wears the merged character";
    EXPECT_EQ(after.find(' '), std::string::npos) << "every worker wears it: " << after;
    std::filesystem::remove_all(profile);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tc_merge_play_plain");
}

// A player past the tutorials with diamonds to spare fills the four cells, is refused a fifth
// character with "SPACE IS FULL" while the cells shake, and drops one character on the trash can
// for half its price back.
TEST(MergeBoardPlay, AFullBoardRefusesQuickBuyWithShakingCellsAndTheTrashCanRefundsHalf) {
    auto profile = FreshProfile("tc_merge_play_full");
    for (const char* key : {"FirstLevelFinished", "SpawnFirstFreeCharacter", "QuickBuyGuide", "MergeGuide"})
        ASSERT_EQ(RunTool(Tools() + " save set " + key + " int 1 --profile " + profile.string()).exitCode, 0);
    ASSERT_EQ(RunTool(Tools() + " save set Diamond string 1000 --profile " + profile.string()).exitCode, 0);
    std::string timeline = std::string() +
                           "await MainMenuForm/EventBlock\n" // the menu waits for the level
                           "await !MainMenuForm/EventBlock\n"
                           "+1 click " +
                           kMergeButton +
                           "\n"
                           "await CharacterMergeForm/Background/StartArea/Start\n"
                           "+30 probe opened\n"
                           "+31 click " +
                           kQuickBuy +
                           "\n"
                           "+60 click " +
                           kQuickBuy +
                           "\n"
                           "+90 click " +
                           kQuickBuy +
                           "\n"
                           "+120 click " +
                           kQuickBuy +
                           "\n"
                           "+150 probe full\n"
                           "+151 click " +
                           kQuickBuy +
                           "\n"
                           "+155 probe shaking\n"
                           "+230 probe settled\n"
                           "+240 drag " +
                           kCell0 + " " + kTrash +
                           " 12\n"
                           "+246 probe dragging\n"
                           "+300 probe trashed\n"
                           "+301 quit\n";
    GameRun run = RunGame("--headless --no-bot --seconds 100 --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;

    auto opened = ProbeView::Of(run.output, "opened");
    ASSERT_TRUE(opened.Found()) << run.output;
    EXPECT_FALSE(opened.Shows("GuideRoot/Mask")) << "no tutorial the second time";
    EXPECT_FALSE(opened.Shows(Cell(0, "Fade/Icons/Character"))) << "no second free character";
    long long firstPrice = Number(opened.TextOf(kPrice));

    auto full = ProbeView::Of(run.output, "full");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(full.Shows(Cell(i, "Fade/Icons/Character"))) << "cell " << i;
    long long diamonds = Number(full.TextOf(kDiamonds));
    EXPECT_LT(diamonds, 1000 - 4 * firstPrice) << "each purchase costs more than the one before";

    auto shaking = ProbeView::Of(run.output, "shaking");
    auto settled = ProbeView::Of(run.output, "settled");
    EXPECT_EQ(shaking.TextOf("HintCanvas/Hint"), "SPACE IS FULL");
    EXPECT_EQ(Number(shaking.TextOf(kDiamonds)), diamonds) << "nothing was bought";
    int moved = 0;
    for (int i = 0; i < 4; ++i) {
        auto during = shaking.Find(Cell(i, "Fade"));
        auto after = settled.Find(Cell(i, "Fade"));
        ASSERT_TRUE(during && after) << "cell " << i;
        if (std::hypot(during->x - after->x, during->y - after->y) > 0.2f)
            ++moved;
    }
    EXPECT_EQ(moved, 4) << "all cells shake, then come back to rest";

    auto dragging = ProbeView::Of(run.output, "dragging");
    EXPECT_EQ(dragging.SpriteOf("CharacterMergeForm/Background/Trash"), "trash_can_open");

    auto trashed = ProbeView::Of(run.output, "trashed");
    EXPECT_FALSE(trashed.Shows(Cell(0, "Fade/Icons/Character")));
    EXPECT_EQ(trashed.SpriteOf("CharacterMergeForm/Background/Trash"), "trash_can");
    EXPECT_EQ(Number(trashed.TextOf(kDiamonds)), diamonds + (firstPrice + 1) / 2)
        << "half the price paid for the first character, rounded up";

    std::string dump = Dump(profile);
    EXPECT_EQ(Decoded(dump, "MergeSlotCharacterIDs"), "[-1, 0, 0, 0, -2, -2, -2, -2, -2, -2, -2, -2]")
        << dump;
    std::filesystem::remove_all(profile);
}

// The bot with a full board of twelve different levels and diamonds to spare: no pair merges and
// the quick buy has no free cell, so it puts the lowest character, far below what the quick buy
// sells and never to be matched, on the trash can; the freed cell takes a new one and play goes
// on instead of leaving the diamonds unspent.
TEST(MergeBoardPlay, TheBotClearsAFullBoardWithoutAPairByTrashingItsLowestCharacter) {
    auto profile = FreshProfile("tc_merge_play_full_board");
    // A type byte and twelve little-endian ints, in Base64: levels 3 to 14, one a cell.
    const std::string board = "AQMAAAAEAAAABQAAAAYAAAAHAAAACAAAAAkAAAAKAAAACwAAAAwAAAANAAAADgAAAA==";
    for (const std::string& key :
         {"MergeSlotCharacterIDs string " + board, std::string("MergeSlotLayoutConfigIndex int 8"),
          std::string("MaxUnlockedSkinLevel int 14"), std::string("CurrentSkin int 14"),
          std::string("Diamond string 1000000"), std::string("QuickBuyGuide int 1"),
          std::string("MergeGuide int 1"), std::string("FirstLevelFinished int 1"),
          std::string("AlreadyRated int 1")})
        ASSERT_EQ(RunTool(Tools() + " save set " + key + " --profile " + profile.string()).exitCode, 0)
            << key;
    const auto log = profile / "events.log";
    GameRun run = RunGame("--headless --autobuy --videos none --seconds 240 --profile " + profile.string() +
                          " --event-log " + log.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(log);
    const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("character-gone 3\n"), std::string::npos) << events;
    EXPECT_NE(events.find(" character 10 diamonds="), std::string::npos)
        << "the freed cell takes the quick buy";
    EXPECT_EQ(events.find("character-gone 4\n"), std::string::npos) << "one trashed is enough to buy again";
    EXPECT_EQ(run.output.find("could not get past the merge board"), std::string::npos) << run.output;
    std::filesystem::remove_all(profile);
}

} // namespace
