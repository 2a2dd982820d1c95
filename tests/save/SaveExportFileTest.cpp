/*
 * Checks that preference entries survive a round trip through export text, and that a spoiled
 * export is refused with a reason. Both tests start from the same sample entries, written out
 * under a fixed time. The first parses that text unchanged and compares entry by entry; the second
 * spoils it one way per case and expects an error and no entries.
 */
#include "game/save/SaveExportFile.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tc::game {
namespace {

using Entry = PreferenceStore::Entry;
using Kind = PreferenceStore::Kind;

// Values that are hard to carry as text: a 30-digit number beyond 64 bits, the lowest 32-bit int,
// NaN, and a string with quotes, backslashes and control characters.
std::vector<Entry> Sample() {
    MemoryPreferenceStore store;
    store.SetString("Gold", "123456789012345678901234567890");
    store.SetInt("CurrentTheme", 3);
    store.SetInt("Negative", -2147483647 - 1);
    store.SetFloat("Sound.MusicVolume", 0.3f);
    store.SetFloat("Odd.Float", std::numeric_limits<float>::quiet_NaN());
    store.SetString("Odd.Text", "quote \" backslash \\ newline \n bar | tab \t");
    return store.Dump();
}

std::string Exported(const std::vector<Entry>& entries) {
    std::string error;
    std::string text = SaveExportFile::Write(entries, "2026-12-25T14:32:00Z", error);
    EXPECT_FALSE(text.empty()) << error;
    return text;
}

TEST(SaveExportFile, ReadsBackEveryKeyKindAndValueItWrote) {
    const auto entries = Sample();
    const auto parsed = SaveExportFile::Parse(Exported(entries));
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.exported, "2026-12-25T14:32:00Z");
    // Fatal on a mismatch, because the loop indexes both lists with the same i; entries must also
    // keep their order.
    ASSERT_EQ(parsed.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry &a = entries[i], &b = parsed.entries[i];
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.kind, b.kind) << a.key;
        EXPECT_EQ(a.intValue, b.intValue) << a.key;
        EXPECT_EQ(a.stringValue, b.stringValue) << a.key;
        // NaN never equals itself, so it needs its own check; other floats must match exactly.
        if (std::isnan(a.floatValue))
            EXPECT_TRUE(std::isnan(b.floatValue)) << a.key;
        else
            EXPECT_EQ(a.floatValue, b.floatValue) << a.key;
    }
}

struct Refusal {
    const char* name;
    std::string from; // text in the good export...
    std::string to;   // ...replaced by this
    const char* why;  // part of the reason given
};

class SaveExportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SaveExportRefusal, NamesWhatIsWrongAndGivesNothing) {
    std::string text = Exported(Sample());
    const Refusal& r = GetParam();
    if (!r.from.empty()) {
        const auto at = text.find(r.from);
        // Stops a case whose text is absent, before replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << r.from << " in " << text;
        text.replace(at, r.from.size(), r.to);
    } else {
        text = r.to;
    }
    const auto parsed = SaveExportFile::Parse(text);
    EXPECT_NE(parsed.error.find(r.why), std::string::npos) << parsed.error;
    EXPECT_TRUE(parsed.entries.empty());
}

// No case recomputes the checksum, so those expecting another reason need it named despite the
// stale sum. The search text for Gold's kind runs on into its value, so that another string
// entry's kind is not changed instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveExportRefusal,
    ::testing::Values(
        Refusal{"TamperedValue", "\"123456789012345678901234567890\"", "\"923456789012345678901234567890\"",
                "checksum does not match"},
        Refusal{"TamperedKey", "\"CurrentTheme\"", "\"CurrentThemX\"", "checksum does not match"},
        Refusal{"NotJson", "", "Gold=5", "not JSON"},
        Refusal{"OtherFormat", "\"timbercrew-save\"", "\"other-game\"", "not a saved game export"},
        Refusal{"NewerVersion", "\"version\": 1", "\"version\": 2", "newer game"},
        Refusal{"NoChecksum", "\"sha256\"", "\"sha1\"", "no checksum"},
        Refusal{"WrongKindForAGameKey", "\"kind\": \"string\",\n   \"value\": \"1234567890123",
                "\"kind\": \"int\",\n   \"value\": \"1234567890123", "Gold is saved as string, not int"},
        Refusal{"IntOutOfRange", "\"value\": \"3\"", "\"value\": \"99999999999\"", "not a 32-bit int"},
        Refusal{"UnknownKind", "\"kind\": \"float\"", "\"kind\": \"double\"", "unknown kind"},
        Refusal{"KeyTwice", "\"Odd.Text\"", "\"Odd.Float\"", "listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tc::game
