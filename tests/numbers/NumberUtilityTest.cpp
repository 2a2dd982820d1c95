/*
 * Checks how large integers become short display text, how a division is rounded up, and how the
 * price and percent helpers calculate. The display cases parse a decimal string into a BigInteger
 * and compare the text from GetDisplayNumber with the expected one. The notation is a static
 * setting shared by all callers, so the test that switches it to scientific also switches it back.
 */
#include "game/numbers/NumberUtility.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

struct Shown {
    const char* number;
    const char* text;
};

class DisplayNumber : public testing::TestWithParam<Shown> {};

TEST_P(DisplayNumber, ShowsTheShortForm) {
    const auto n = BigInteger::Parse(GetParam().number);
    ASSERT_TRUE(n);
    EXPECT_EQ(NumberUtility::GetDisplayNumber(*n), GetParam().text);
    // The buffer form gives the same text whatever the buffer held before.
    std::string out = "leftover text from before";
    NumberUtility::GetDisplayNumber(*n, out);
    EXPECT_EQ(out, GetParam().text);
}

// Digits are cut off, not rounded: 1050 shows 1.0k and 9999 shows 9.9k. Negative values stay
// written out in full at any length. Q is the last suffix, so its count may grow to four digits,
// and from 9999Q upwards the text stays at 9999Q.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayNumber,
    testing::Values(Shown{"0", "0"}, Shown{"999", "999"}, Shown{"-5000", "-5000"}, Shown{"1000", "1.0k"},
                    Shown{"1050", "1.0k"}, Shown{"1500", "1.5k"}, Shown{"9999", "9.9k"},
                    Shown{"12345", "12.3k"}, Shown{"123456", "123.4k"}, Shown{"999999", "999.9k"},
                    Shown{"1000000", "1.0m"}, Shown{"1234567", "1.2m"}, Shown{"2500000000000", "2.5t"},
                    Shown{"1000000000000000", "1.0q"}, Shown{"1000000000000000000", "1.0Q"},
                    Shown{"1234000000000000000000", "1234Q"}, Shown{"10000000000000000000000000", "9999Q"},
                    // Around the edges of the table.
                    Shown{"-1", "-1"}, Shown{"-123456789012345678901", "-123456789012345678901"},
                    Shown{"999999999", "999.9m"}, Shown{"1999999999", "1.9b"},
                    Shown{"999999999999999999", "999.9q"}, Shown{"9223372036854775808", "9.2Q"},
                    Shown{"9998999999999999999999", "9998Q"}, Shown{"9999000000000000000000", "9999Q"}),
    [](const testing::TestParamInfo<Shown>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the sign
        // becomes a word: "-5000" gives Minus5000 and "1000" gives Of1000.
        std::string number = info.param.number;
        return number[0] == '-' ? "Minus" + number.substr(1) : "Of" + number;
    });

TEST(NumberUtility, ScientificNotationShowsThreeTruncatedDigitsAndThePowerOfTen) {
    NumberUtility::SetNotation(NumberUtility::Notation::Scientific);
    const std::pair<const char*, const char*> table[] = {{"999", "999"},
                                                         {"-5000", "-5000"},
                                                         {"1000", "1.00e3"},
                                                         {"1234567", "1.23e6"},
                                                         {"1239999", "1.23e6"},
                                                         {"1230000000000000", "1.23e15"},
                                                         {"99999999999999999999999999", "9.99e25"}};
    for (auto [number, text] : table)
        EXPECT_EQ(NumberUtility::GetDisplayNumber(*BigInteger::Parse(number)), text) << number;
    // The setting outlives this test, so it has to go back to Short for later tests in the same
    // process. The loop uses EXPECT, which lets a mismatch still reach this line.
    NumberUtility::SetNotation(NumberUtility::Notation::Short);
    EXPECT_EQ(NumberUtility::GetDisplayNumber(BigInteger(1234567)), "1.2m");
}

TEST(NumberUtility, CeilingDivisionAndCharacterPrice) {
    EXPECT_EQ(NumberUtility::CeilToBigInteger(BigInteger(10), BigInteger(5)), BigInteger(2));
    EXPECT_EQ(NumberUtility::CeilToBigInteger(BigInteger(11), BigInteger(5)), BigInteger(3));
    EXPECT_EQ(NumberUtility::CeilToBigInteger(BigInteger(1), BigInteger(5)), BigInteger(1));
    EXPECT_EQ(NumberUtility::CeilToBigInteger(BigInteger(0), BigInteger(5)), BigInteger(0));

    // The base price grows by 6/5 per time and is rounded up: 100 x 1.2^3 = 172.8 becomes 173.
    const std::pair<int, int> prices[] = {{0, 100}, {1, 120}, {2, 144}, {3, 173}};
    for (auto [times, price] : prices)
        EXPECT_EQ(NumberUtility::CalculateCharacterPrice(100, times), BigInteger(price)) << times;
    // Far past 64 bits: 6^60 x 1000 / 5^60 rounded up.
    const BigInteger big = NumberUtility::CalculateCharacterPrice(1000, 60);
    const BigInteger exact = BigInteger(1000) * BigInteger::Pow(6, 60);
    const BigInteger five = BigInteger::Pow(5, 60);
    // Together the two bounds allow only the smallest integer that is not below exact / five.
    // Rounding up after each multiplication instead of once at the end would overshoot the second
    // bound.
    EXPECT_GE(big * five, exact);
    EXPECT_LT((big - BigInteger(1)) * five, exact);
}

TEST(NumberUtility, PercentHelpersDivideBy100) {
    EXPECT_FLOAT_EQ(NumberUtility::CalculateSpeedPercent(50.f), 0.5f);
    EXPECT_FLOAT_EQ(NumberUtility::CalculateWorkersPercent(25), 0.25f);
    EXPECT_FLOAT_EQ(NumberUtility::CalculateCapacityPercent(100), 1.f);
    EXPECT_FLOAT_EQ(NumberUtility::CalculateDamagePercent(7), 0.07f);
}

} // namespace
} // namespace tc::game
