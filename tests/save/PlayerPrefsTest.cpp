/*
 * Pins the forms in which PlayerPrefs keeps arrays, booleans, 64-bit and big numbers in a store of
 * plain ints and text. Values go in through the setters and are compared both as stored and as
 * read back, while damaged text is planted directly to reach the error paths. The forms must stay
 * fixed, or saves already written would no longer load.
 */
#include "game/save/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/save/Base64.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

std::string Encoded(std::vector<std::uint8_t> bytes) {
    return Base64::Encode(bytes);
}

// A block begins with a type byte: 1 for int, 2 for bool, 3 for string. Ints follow as four bytes
// each, lowest first. Bools follow as a four-byte count and packed bits, where true, false, true
// gives 1 + 4 = 5. Strings follow as one length byte each, then a bar and the plain text outside
// the Base64.
TEST(PlayerPrefs, ArrayEncodingsMatchTheStoredForm) {
    MemoryPreferenceStore store;
    const std::vector<int> ints{1, 2};
    PlayerPrefs::SetIntArray(store, "Ints", ints);
    EXPECT_EQ(store.GetString("Ints"), Encoded({1, 1, 0, 0, 0, 2, 0, 0, 0}));
    // Written out in full because Encoded uses the game's own Base64, so a change there could pass
    // unseen above.
    EXPECT_EQ(store.GetString("Ints"), "AQEAAAACAAAA");

    PlayerPrefs::SetBoolArray(store, "Bools", {true, false, true});
    EXPECT_EQ(store.GetString("Bools"), Encoded({2, 3, 0, 0, 0, 5}));

    const std::vector<std::string> strings{"a", "bc"};
    EXPECT_TRUE(PlayerPrefs::SetStringArray(store, "Strings", strings));
    EXPECT_EQ(store.GetString("Strings"), Encoded({3, 1, 2}) + "|abc");

    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "Ints"), ints);
    EXPECT_EQ(PlayerPrefs::GetBoolArray(store, "Bools"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(PlayerPrefs::GetStringArray(store, "Strings"), strings);
}

TEST(PlayerPrefs, ArraysRoundTripEdgeValues) {
    MemoryPreferenceStore store;
    const std::vector<int> ints{0, -1, 2147483647, -2147483647 - 1, 65536};
    PlayerPrefs::SetIntArray(store, "I", ints);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "I"), ints);
    // 17 values need three bytes, and 0, 8 and 16 each open a new one, where a packing step that
    // is off by one shows.
    std::vector<bool> bools(17);
    bools[0] = bools[8] = bools[16] = true;
    PlayerPrefs::SetBoolArray(store, "B", bools);
    EXPECT_EQ(PlayerPrefs::GetBoolArray(store, "B"), bools);
    const std::vector<std::string> strings{"", "-1", std::string(255, 'x'), "12345678901234567890", ""};
    EXPECT_TRUE(PlayerPrefs::SetStringArray(store, "S", strings));
    EXPECT_EQ(PlayerPrefs::GetStringArray(store, "S"), strings);
    PlayerPrefs::SetIntArray(store, "Empty", std::vector<int>{});
    // A stored empty array counts as a value, so the default of three sevens is not used.
    EXPECT_TRUE(PlayerPrefs::GetIntArray(store, "Empty", 7, 3).empty());

    // A missing key gives the default array.
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "Missing", -2, 3), (std::vector<int>{-2, -2, -2}));
    EXPECT_EQ(PlayerPrefs::GetStringArray(store, "Missing", "0", 2), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(PlayerPrefs::GetBoolArray(store, "Missing", true, 1), (std::vector<bool>{true}));
}

struct BadArray {
    const char* name;
    char kind; // 'i', 'b', 's'
    std::string stored;
    const char* message;
};

class BadArrayKey : public testing::TestWithParam<BadArray> {};

// Damage gives an empty array, not the five defaults asked for, so a caller can tell it from a
// missing key but has to pad the result itself.
TEST_P(BadArrayKey, LogsItsMessageAndGivesAnEmptyArray) {
    const BadArray& c = GetParam();
    MemoryPreferenceStore store;
    store.SetString("K", c.stored);
    LogCapture log;
    std::size_t size = 99;
    if (c.kind == 'i')
        size = PlayerPrefs::GetIntArray(store, "K", 0, 5).size();
    else if (c.kind == 'b')
        size = PlayerPrefs::GetBoolArray(store, "K", false, 5).size();
    else
        size = PlayerPrefs::GetStringArray(store, "K", "0", 5).size();
    EXPECT_EQ(size, 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, c.message);
}

// Three bytes after the type cannot be whole ints. Nine bools need two bytes where one is given.
// Lengths 1 and 5 ask for six characters where abc has three. The wrong-type blocks have a fitting
// length, so there the type check answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArrayKey,
    testing::Values(
        BadArray{"IntLengthNotMultipleOf4", 'i', Encoded({1, 1, 0, 0}), "Corrupt preference file for K"},
        BadArray{"IntWrongType", 'i', Encoded({2, 1, 0, 0, 0}), "K is not a Int32 array"},
        BadArray{"IntNotBase64", 'i', "!!!!", "Corrupt preference file for K"},
        BadArray{"IntEmptyText", 'i', "", "Corrupt preference file for K"},
        BadArray{"BoolTooShort", 'b', Encoded({2, 1, 0, 0}), "Corrupt preference file for K"},
        BadArray{"BoolWrongType", 'b', Encoded({1, 1, 0, 0, 0}), "K is not a boolean array"},
        BadArray{"BoolCountPastEnd", 'b', Encoded({2, 9, 0, 0, 0, 1}), "Corrupt preference file for K"},
        BadArray{"StringNoBar", 's', Encoded({3, 1}) + "a", "Corrupt preference file for K"},
        BadArray{"StringBarTooEarly", 's', "AwE|a", "Corrupt preference file for K"},
        BadArray{"StringWrongType", 's', Encoded({1, 1}) + "|a", "K is not a string array"},
        BadArray{"StringRunsPastEnd", 's', Encoded({3, 1, 5}) + "|abc", "Corrupt preference file for K"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad entry refuses the whole array, even after a good first one, and the text stored earlier
// stays as it was.
TEST(PlayerPrefs, StringArrayWithANullOrLongEntryIsRefusedWhole) {
    MemoryPreferenceStore store;
    const std::vector<std::string> before{"kept"};
    ASSERT_TRUE(PlayerPrefs::SetStringArray(store, "K", before));
    const std::string stored = store.GetString("K");
    LogCapture log;

    const std::vector<std::optional<std::string>> withNull{"a", std::nullopt, "b"};
    EXPECT_FALSE(PlayerPrefs::SetStringArray(store, "K", withNull));
    EXPECT_TRUE(log.Contains("Can't save null entries in the string array when setting K"));

    const std::vector<std::string> tooLong{"a", std::string(256, 'x')};
    EXPECT_FALSE(PlayerPrefs::SetStringArray(store, "K", tooLong));
    EXPECT_TRUE(log.Contains("Strings cannot be longer than 255 characters when setting K"));
    EXPECT_EQ(store.GetString("K"), stored);
}

TEST(PlayerPrefs, ScalarForms) {
    MemoryPreferenceStore store;
    // Booleans read true only for exactly 1.
    store.SetInt("B", 2);
    // The default is for a missing key only: this key exists, so 2 reads as false although the
    // default is true.
    EXPECT_FALSE(PlayerPrefs::GetBool(store, "B", true));
    PlayerPrefs::SetBool(store, "B", true);
    EXPECT_EQ(store.GetInt("B"), 1);
    EXPECT_TRUE(PlayerPrefs::GetBool(store, "Missing", true));

    // Longs in two halves; a missing half comes from the default's half.
    const std::int64_t value = (std::int64_t{-5} << 32) | 0x89abcdef;
    PlayerPrefs::SetLong(store, "L", value);
    // The top bit of this half is set, so it is stored as a negative int. Joining the halves must
    // widen it without its sign, or the high half would be filled with ones.
    EXPECT_EQ(store.GetInt("L_lowBits"), static_cast<int>(0x89abcdefu));
    EXPECT_EQ(store.GetInt("L_highBits"), -5);
    EXPECT_EQ(PlayerPrefs::GetLong(store, "L"), value);
    store.SetInt("H_highBits", 1);
    // The high half, 1, comes from the store and the low half, 0x12345678, from the default.
    EXPECT_EQ(PlayerPrefs::GetLong(store, "H", 0x7fffffff12345678), 0x0000000112345678);
    EXPECT_EQ(PlayerPrefs::GetLong(store, "Missing", -42), -42);

    // Big numbers: decimal text; text that is not a number gives the default and stays stored.
    PlayerPrefs::SetBigInteger(store, "G", BigInteger::ParseOr("-123456789012345678901234567890", {}));
    EXPECT_EQ(store.GetString("G"), "-123456789012345678901234567890");
    EXPECT_EQ(PlayerPrefs::GetBigInteger(store, "G", "0").ToString(), "-123456789012345678901234567890");
    store.SetString("Bad", "12abc");
    LogCapture log;
    // The text must be a number to its end; the leading 12 is not taken on its own.
    EXPECT_EQ(PlayerPrefs::GetBigInteger(store, "Bad", "100"), BigInteger(100));
    EXPECT_TRUE(log.Contains("Preference Bad holds \"12abc\""));
    EXPECT_EQ(store.GetString("Bad"), "12abc");
}

} // namespace
} // namespace tc::game
