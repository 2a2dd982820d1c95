/*
 * Pins down BigInteger's arithmetic, its conversions and its text parser, mostly at the edges of
 * the 64-bit types where a native integer would overflow. Expected values beyond 64 bits are
 * written as decimal text and parsed, so many checks also depend on Parse.
 */
#include "engine/core/BigInteger.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace tc {
namespace {

// Dereferences the result unchecked, so the text must be a valid decimal number.
BigInteger Big(const char* text) {
    return *BigInteger::Parse(text);
}

TEST(BigInteger, ArithmeticTruncatesTowardsZero) {
    EXPECT_EQ((BigInteger(7) / BigInteger(2)), BigInteger(3));
    EXPECT_EQ((BigInteger(-7) / BigInteger(2)), BigInteger(-3));
    // The remainder takes the sign of the dividend, which fits the truncated quotient: -3 * 2 + -1
    // = -7.
    EXPECT_EQ((BigInteger(-7) % BigInteger(2)), BigInteger(-1));
    EXPECT_EQ((BigInteger(7) % BigInteger(-2)), BigInteger(1));
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::max()) + BigInteger(1),
              Big("9223372036854775808"));
    // The magnitude of this value does not fit in an int64, so negating it as one on the way in
    // would overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger::Pow(BigInteger(10), 21), Big("1000000000000000000000"));
    EXPECT_EQ(BigInteger::Pow(BigInteger(-2), 3), BigInteger(-8));
    EXPECT_EQ(BigInteger::Pow(BigInteger(5), 0), BigInteger(1));
    EXPECT_EQ(Big("123456789123456789") * Big("-1000000000"), Big("-123456789123456789000000000"));
    EXPECT_LT(Big("-99999999999999999999"), BigInteger(0));
    EXPECT_GT(Big("99999999999999999999"), BigInteger(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(-BigInteger(5), BigInteger(-5));
    // A value too large for the target is clamped to its maximum and does not wrap.
    EXPECT_EQ(Big("99999999999999999999").ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fmt::format("[{}]", Big("-12345678901234567890")), "[-12345678901234567890]");
}

TEST(BigInteger, DivisionByZeroLogsAndGivesZero) {
    LogCapture log;
    EXPECT_EQ(BigInteger(5) / BigInteger(0), BigInteger(0));
    EXPECT_EQ(BigInteger(5) % BigInteger(0), BigInteger(0));
    EXPECT_EQ(log.Count("by zero"), 2);
}

TEST(BigInteger, ParsesDecimalTextOnly) {
    const std::pair<const char*, const char*> good[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+12", "12"},
        {"007", "7"},
        {"-123456789012345678901234567890", "-123456789012345678901234567890"}};
    for (auto [text, expected] : good) {
        auto v = BigInteger::Parse(text);
        ASSERT_TRUE(v) << text;
        EXPECT_EQ(v->ToString(), expected);
    }
    // The whole text must be a sign and digits: spaces, exponents, hex prefixes and trailing
    // letters each make it fail.
    for (const char* text : {"", "-", "+", " 1", "1 ", "1 2", "1e5", "0x10", "12abc", "--1", "1.5"})
        EXPECT_FALSE(BigInteger::Parse(text)) << '"' << text << '"';
    EXPECT_EQ(BigInteger::ParseOr("nope", BigInteger(100)), BigInteger(100));
}

} // namespace
} // namespace tc
