/*
 * Drives a NumberCounter by hand, frame by frame, and checks the value it holds, the texts it
 * sends and how often its completion action runs. The fixture collects texts and completions
 * across all counts within a test, so later expectations build on earlier ones.
 */
#include "game/numbers/NumberCounter.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

// A counter bound to a text element that records every text it was given.
struct CounterFixture : testing::Test {
    CounterFixture() {
        // The text arrives as a view, so a copy is stored that stays valid after the callback
        // returns.
        counter.OnInit([this](std::string_view text) { shown.emplace_back(text); });
    }
    void Count(int from, int delta, float seconds, bool delay) {
        counter.CountNumber(
            BigInteger(from), BigInteger(delta), seconds, [this] { ++completions; }, delay);
    }
    NumberCounter counter;
    std::vector<std::string> shown;
    int completions = 0;
};

TEST_F(CounterFixture, CountsInHundredthsAndLeavesTheEndTextToTheAction) {
    Count(1000, 1000, 1.f, false);
    // Starting a count already shows the start value, before any update.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.0k"}));
    counter.OnUpdate(0.5f, 0.f);
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(1500));
    EXPECT_EQ(shown.back(), "1.5k");
    counter.OnUpdate(0.25f, 0.f);
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(1750));
    counter.OnUpdate(0.5f, 0.f);
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(2000));
    EXPECT_TRUE(counter.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shown.back(), "1.7k"); // the end value is the action's to show
    counter.OnUpdate(1.f, 0.f);
    EXPECT_EQ(completions, 1);

    // Steps truncate towards zero, also for a negative change.
    Count(1000, -7, 1.f, false);
    counter.OnUpdate(0.5f, 0.f);
    // Half of -7 is -3.5, which truncates to -3 and gives 997; rounding down would give 996.
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(997));
}

TEST_F(CounterFixture, DelayShowsTheStartValueFor1Point3Seconds) {
    Count(1000, 1000, 1.f, true);
    EXPECT_TRUE(counter.IsDelaying());
    counter.OnUpdate(1.f, 0.f);
    counter.OnUpdate(0.3f, 0.f);
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(1000));
    EXPECT_EQ(shown, (std::vector<std::string>{"1.0k"}));
    // The frame that ends the delay already counts.
    counter.OnUpdate(0.2f, 0.f);
    EXPECT_FALSE(counter.IsDelaying());
    // The whole 0.2 seconds of this frame count, a fifth of the change: 1000 + 200.
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(1200));
    EXPECT_EQ(shown.back(), "1.2k");
}

TEST_F(CounterFixture, CountThatWouldNotChangeTheTextIsSkippedButStillCompletes) {
    // 12300 and 12340 both read 12.3k, so no text follows the first. The 70 frames last about 1.17
    // seconds, enough to pass the end and run the action.
    Count(12300, 40, 1.f, false);
    for (int i = 0; i < 70; ++i)
        counter.OnUpdate(1.f / 60, 0.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"12.3k"}));
    EXPECT_EQ(completions, 1);

    // The skip is decided anew: the next, visible count animates.
    Count(12340, 1000, 1.f, false);
    counter.OnUpdate(0.5f, 0.f);
    EXPECT_EQ(shown.back(), "12.8k");
}

TEST_F(CounterFixture, ResetRunsTheActionOnceOnlyWhenTheCountWasCutShort) {
    Count(0, 100, 1.f, false);
    counter.OnUpdate(0.3f, 0.f);
    // Reset on a running count runs the action; on a counter that is already idle it does nothing.
    counter.Reset();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(counter.IsCounting());
    counter.Reset();
    counter.OnUpdate(1.f, 0.f);
    EXPECT_EQ(completions, 1);

    Count(0, 100, 1.f, false);
    counter.OnUpdate(2.f, 0.f);
    EXPECT_EQ(completions, 2);
    counter.Reset();
    EXPECT_EQ(completions, 2);

    // A delayed count cut short before it moved also completes once.
    Count(0, 100, 1.f, true);
    counter.Reset();
    EXPECT_EQ(completions, 3);
}

TEST_F(CounterFixture, ActionMayStartTheNextCountAndZeroLengthCompletesAtOnce) {
    counter.CountNumber(
        BigInteger(0), BigInteger(5000), 1.f,
        [this] {
            // The action starts a new count while OnUpdate is still finishing the old one, so the
            // counter must not clear its state after calling the action.
            counter.CountNumber(
                BigInteger(5000), BigInteger(5000), 0.f, [this] { ++completions; }, false);
        },
        false);
    counter.OnUpdate(1.5f, 0.f);
    EXPECT_TRUE(counter.IsCounting());
    // The zero-length count finishes on the next update, even one of zero time, so 0 elapsed of 0
    // seconds has to count as done.
    counter.OnUpdate(0.f, 0.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(counter.CurrentNumber(), BigInteger(10000));
}

} // namespace
} // namespace tc::game
