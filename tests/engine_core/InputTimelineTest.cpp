/*
 * Checks the input script: Parse turns lines of text into events, Apply plays those due on a frame
 * into an Input, and Load reads a script from a file. Tests that look at presses call BeginFrame
 * before Apply, so that a press or release lasts one frame; others read the events that Apply
 * returns. An await line holds the script until a callback says that its condition is met, and the
 * frames after it count from there. Text or files that break the rules yield no timeline and an
 * error message.
 */
#include "engine/input/InputTimeline.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tc {
namespace {

TEST(InputTimeline, ClickIsDownThenUpOnTheNextFrame) {
    std::string error;
    // The '#' line is skipped. One click line covers two frames, down on 3 and up on 4.
    auto timeline = InputTimeline::Parse("# a click\n3 click 100 200\n5 back\n5 key F1\n", &error);
    ASSERT_TRUE(timeline) << error;
    Input input;
    for (int frame = 1; frame <= 5; ++frame) {
        input.BeginFrame();
        timeline->Apply(frame, input);
        if (frame == 3) {
            EXPECT_TRUE(input.TouchPressedThisFrame());
            EXPECT_EQ(input.TouchPosition(), glm::vec2(100, 200));
        }
        if (frame == 4) {
            EXPECT_TRUE(input.TouchReleasedThisFrame());
        }
        // A named key lasts its frame only.
        EXPECT_EQ(input.KeyPressed("F1"), frame == 5) << frame;
        EXPECT_FALSE(input.KeyPressed("F2"));
        if (frame == 5) {
            EXPECT_TRUE(input.BackPressed());
        }
    }
}

TEST(InputTimeline, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 click 5\n", "line 1: 'click' needs x and y"},
        {"\n2 dance\n", "line 2: unknown action 'dance'"},
        {"0 back\n", "line 1: expected '<frame> <action>' with frame >= 1, or '+N <action>'"},
        {"soon back\n", "line 1: expected '<frame> <action>' with frame >= 1, or '+N <action>'"},
        {"await\n", "line 1: 'await' needs what to wait for"},
        {"await Dialog\n40 back\n", "line 2: after an await, frames are '+N' (frames after it was met)"},
        {"5 probe\n", "line 1: 'probe' needs a label"},
        {"5 key\n", "line 1: 'key' needs a key name"},
        // Frames a click or drag would carry past the last frame, and drags no memory holds.
        {"9223372036854775806 click 1 1\n",
         "line 1: frame 9223372036854775806 is past the last frame a timeline can name (1000000000)"},
        {"await A\n+9223372036854775807 drag 0 0 1 1 5\n",
         "line 2: frame +9223372036854775807 is past the last frame a timeline can name (1000000000)"},
        {"99999999999999999999 back\n",
         "line 1: expected '<frame> <action>' with frame >= 1, or '+N <action>'"},
        {"1 drag 0 0 1 1 2147483647\n", "line 1: a drag lasts at most 36000 frames, not 2147483647"},
        {"1 drag 0 0 1 1 99999999999999999999\n", "line 1: 'drag' needs x1 y1 x2 y2 frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTimeline::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputTimeline, TooManyEventsAreRefused) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "1 drag 0 0 1 1 36000\n";
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(text, &error));
    EXPECT_EQ(error, "line 28: more than 1000000 events");
}

// Events play sorted by frame, and that order must be stable: the two probes on frame 2 and the
// two on frame 5 keep the order of their lines.
TEST(InputTimeline, LinesOutOfOrderPlayByFrameAndOneFrameKeepsTheFileOrder) {
    auto timeline =
        InputTimeline::Parse("9 probe late\n2 probe first\n5 probe b\n5 probe c\n2 probe second\n");
    ASSERT_TRUE(timeline);
    Input input;
    std::vector<std::string> labels;
    for (int frame = 1; frame <= 10; ++frame)
        for (const auto& e : timeline->Apply(frame, input))
            labels.push_back(e.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second", "b", "c", "late"}));
}

TEST(InputTimeline, OnlyAPlainFileOfBoundedSizeIsRead) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tc_timeline_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "fifo";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a loader
    // that didn't check the file type in time would hang here; reading /dev/zero to its end would
    // not finish either.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir / "big.timeline";
    { std::ofstream(big) << "1 back\n"; }
    // Stretches the file to one byte over the limit without writing 16 MB.
    std::filesystem::resize_file(big, InputTimeline::MaxFileBytes + 1);
    struct Case {
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {fifo.string(), fifo.string() + " is not a regular file"},
        {dir.string(), dir.string() + " is not a regular file"},
        {big.string(), big.string() + " is larger than 16 MB"},
        {(dir / "missing").string(), "can't open " + (dir / "missing").string()},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTimeline::Load(c.file, &error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(dir);
}

// The shop shows from frame 10 to 29. The first await is met on 10, so +0 clicks on 10 and +3
// probes on 13. The second is met on 30, the first frame without the shop, so +1 quits on 31.
TEST(InputTimeline, AwaitsHoldTheScriptUntilTheGameShowsWhatTheyName) {
    std::string error;
    auto timeline = InputTimeline::Parse("2 probe start\n"
                                         "await Shop Form/Buy\n"
                                         "+0 click 10 20\n"
                                         "+3 probe bought\n"
                                         "await !Shop Form\n"
                                         "+1 quit\n",
                                         &error);
    ASSERT_TRUE(timeline) << error;
    bool shopShown = false;
    std::string asked;
    // Answers for the form and its button alike. The name must arrive without its '!', or the
    // second await would not follow the form.
    auto shows = [&](std::string_view what) {
        asked = what;
        return shopShown && (what == "Shop Form/Buy" || what == "Shop Form");
    };
    Input input;
    std::vector<std::pair<int, std::string>> seen;
    int pressedAt = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        shopShown = frame >= 10 && frame < 30;
        input.BeginFrame();
        for (const auto& e : timeline->Apply(frame, input, shows))
            seen.emplace_back(frame, e.action == InputTimeline::Action::Quit ? "quit" : e.label);
        if (input.TouchPressedThisFrame())
            pressedAt = frame;
        if (frame == 5) {
            ASSERT_TRUE(timeline->Waiting());
            EXPECT_EQ(*timeline->Waiting(), "Shop Form/Buy");
            EXPECT_EQ(asked, "Shop Form/Buy") << "spaces belong to the path";
        }
    }
    EXPECT_EQ(pressedAt, 10) << "the click plays on the frame the await is met";
    std::vector<std::pair<int, std::string>> expected{{2, "start"}, {13, "bought"}, {31, "quit"}};
    EXPECT_EQ(seen, expected) << "'!' waits for the shop to go (frame 30)";
    EXPECT_TRUE(timeline->Finished());
}

// The quit would be due on the very frame the await is met, so an await that let go too early
// would show in the returned events.
TEST(InputTimeline, AnAwaitThatIsNeverMetKeepsTheRestUnplayed) {
    auto timeline = InputTimeline::Parse("await Never\n+0 quit\n");
    ASSERT_TRUE(timeline);
    Input input;
    for (int frame = 1; frame <= 20; ++frame)
        EXPECT_TRUE(timeline->Apply(frame, input, [](std::string_view) { return false; }).empty());
    EXPECT_EQ(timeline->Waiting(), std::optional<std::string>("Never"));
    EXPECT_FALSE(timeline->Finished());
}

} // namespace
} // namespace tc
