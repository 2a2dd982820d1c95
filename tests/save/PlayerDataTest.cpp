/*
 * Drives the player's saved state through first run, loading, changes, migration and reopening, on
 * an in-memory store and, for the full reopen, a SQLite file. A typical case fills the store,
 * builds PlayerData on it and an event bus, then calls Init, which turns keys into fields of full
 * length. Setters write through to the store, except for merge slot prices, which wait for
 * SaveMergeSlotPrice. Gold and diamond changes also queue an event that the bus delivers at its
 * next Update. The range cases depend on DataManager's static tables.
 */
#include "game/save/PlayerData.h"
#include "engine/core/LogCapture.h"
#include "engine/framework/EventBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/PlayerRuntimeData.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <variant>

namespace tc::game {
namespace {

namespace fs = std::filesystem;

// Records how many events were queued when each string key was written.
class SpyStore : public MemoryPreferenceStore {
public:
    // Holds the bus by reference, so the bus must be built first and outlive the store.
    explicit SpyStore(EventBus& bus) : m_Bus(bus) {}
    void SetString(std::string_view key, std::string_view value) override {
        // Counted before the value is stored, so an event queued ahead of the write is included
        // and one queued after it is not.
        queuedAtWrite[std::string(key)] = m_Bus.QueuedCount();
        MemoryPreferenceStore::SetString(key, value);
    }
    std::map<std::string, std::size_t> queuedAtWrite;

private:
    EventBus& m_Bus;
};

// Text that does not parse would quietly become a default BigInteger, so pass plain decimal digits
// only.
BigInteger Big(const char* text) {
    return BigInteger::ParseOr(text, {});
}

TEST(PlayerData, FreshInstallStartsWithTheFirstRunValuesAndWritesNothing) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerData data(store, bus, false);
    data.Init();
    EXPECT_EQ(data.Gold(), BigInteger(0));
    EXPECT_EQ(data.Diamond(), BigInteger(100));
    EXPECT_EQ(data.WoodAmount(), BigInteger(0));
    EXPECT_EQ(data.PendingWoodAmount(), BigInteger(0));
    EXPECT_EQ(data.CurrentTheme(), 0);
    EXPECT_EQ(data.CurrentThemeLevel(), 0);
    EXPECT_EQ(data.SpeedLevel(), 0);
    EXPECT_EQ(data.CountLevel(), 0);
    EXPECT_EQ(data.CapacityLevel(), 0);
    EXPECT_EQ(data.MergeSlotCharacterIDs, std::vector<int>(12, -2));
    EXPECT_EQ(data.MergeSlotCharacterPrice, std::vector<std::string>(12, "0"));
    EXPECT_EQ(data.CharacterBuyTimes, std::vector<int>(30, 0));
    EXPECT_EQ(data.ThemeBossStageState, std::vector<bool>(5, false));
    for (auto* array :
         {&data.SpeedLevels, &data.ThemeProgress, &data.ThemeAreaIndex, &data.ThemeNormalTreeProgress})
        EXPECT_EQ(*array, std::vector<int>(5, 0));
    EXPECT_FALSE(data.HasCachedBossReward());
    EXPECT_FLOAT_EQ(data.DoubleCoinRemainSeconds(), 0.f);
    // Init fills fields in memory only. Stored defaults would read as saved values from then on,
    // and a changed default would not reach this player.
    EXPECT_EQ(store.WriteCount(), 0);
}

struct Migration {
    const char* name;
    bool abTest;
    // The key's presence is what counts: the test stores it as 0 and the migration is still
    // skipped.
    bool markerPresent;
    int expectedSpeed;
    bool expectWrites;
};

class UpgradeMigration : public testing::TestWithParam<Migration> {};

// With the A/B test on and no marker, the shared speed becomes the larger of 5 and the best theme
// level: max(5, 3, 7, 0) = 7. With the marker it stays 5. With the test off, SpeedLevel reads
// theme 0's own entry, 3.
TEST_P(UpgradeMigration, SharedLevelTakesTheBestThemeLevelOnce) {
    const Migration& m = GetParam();
    MemoryPreferenceStore store;
    EventBus bus;
    // Per-theme speed 3, 7, 0 (a short array), shared speed 5; count only per theme.
    PlayerPrefs::SetIntArray(store, "SpeedLevel", std::vector<int>{3, 7, 0});
    PlayerPrefs::SetIntArray(store, "CountLevel", std::vector<int>{0, 0, 0, 0, 9});
    store.SetInt("SpeedLevelNew", 5);
    if (m.markerPresent)
        store.SetInt("OldPropertyLevelToNew", 0);
    const int writesBefore = store.WriteCount();

    PlayerData data(store, bus, m.abTest);
    data.Init();
    EXPECT_EQ(data.SpeedLevel(), m.expectedSpeed);
    EXPECT_EQ(store.GetInt("SpeedLevelNew"), m.expectWrites ? 7 : 5);
    EXPECT_EQ(store.HasKey("OldPropertyLevelToNew"), m.abTest || m.markerPresent);
    // The four writes are the three shared levels and the marker. The marker is what makes the
    // migration run once; without it, the next load would compare the old theme levels again.
    EXPECT_EQ(store.WriteCount() - writesBefore, m.expectWrites ? 4 : 0);
    if (m.expectWrites) {
        EXPECT_EQ(store.GetInt("CountLevelNew"), 9);
        EXPECT_EQ(store.GetInt("CapacityLevelNew", -1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeMigration,
                         testing::Values(Migration{"AbOnNoMarker", true, false, 7, true},
                                         Migration{"AbOnMarkerDone", true, true, 5, false},
                                         // With the A/B test off the per-theme level of theme 0 counts.
                                         Migration{"AbOff", false, false, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged key costs only its own array, which comes back at full length filled with zeros, while
// the other keys still load.
TEST(PlayerData, ShortBadAndWrongTypeArraysLoadAtFullLength) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerPrefs::SetIntArray(store, "ThemeLevel", std::vector<int>{4, 5, 6});
    PlayerPrefs::SetBoolArray(store, "ThemeBossStageState", {true});
    store.SetString("ThemeProgress", "garbage!");
    store.SetInt("ThemeAreaIndex", 3); // an int where a text block belongs
    // An empty bool block has the length of an int block, so only its type byte is wrong.
    PlayerPrefs::SetBoolArray(store, "ThemeNormalTreeProgress", {});
    PlayerPrefs::SetIntArray(store, "MergeSlotCharacterIDs", std::vector<int>{0, 1, -1});
    LogCapture log;

    PlayerData data(store, bus, false);
    data.Init();
    EXPECT_EQ(data.CurrentThemeLevel(), 4);
    data.SetCurrentTheme(4);
    EXPECT_EQ(data.CurrentThemeLevel(), 0);
    EXPECT_EQ(data.ThemeBossStageState, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(data.ThemeProgress, std::vector<int>(5, 0));
    EXPECT_EQ(data.ThemeAreaIndex, std::vector<int>(5, 0));
    EXPECT_EQ(data.ThemeNormalTreeProgress, std::vector<int>(5, 0));
    EXPECT_TRUE(log.Contains("Corrupt preference file for ThemeProgress"));
    EXPECT_TRUE(log.Contains("Corrupt preference file for ThemeAreaIndex"));
    EXPECT_TRUE(log.Contains("ThemeNormalTreeProgress is not a Int32 array"));
    // A short board keeps its slots and pads the rest as never set up.
    EXPECT_EQ(data.MergeSlotCharacterIDs, (std::vector<int>{0, 1, -1, -2, -2, -2, -2, -2, -2, -2, -2, -2}));
    // Loading never rewrote the damaged keys.
    EXPECT_EQ(store.GetString("ThemeProgress"), "garbage!");
}

// Per-theme values sit in five-entry arrays, and CurrentTheme picks the entry that getters and
// setters use. Switching changes just the index, so each theme keeps its values and no array is
// rewritten.
TEST(PlayerData, ThemeSwitchMovesEveryThemeValueWithoutWritingArrays) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerData data(store, bus, false);
    data.Init();
    data.SetCurrentThemeLevel(3);
    data.SetCurrentThemeProgress(2);
    data.SetCurrentAreaIndex(1);
    data.SetIsBossStageState(true);
    data.SetNormalTreeProgress(8);
    data.SetSpeedLevel(4);
    data.SetCountLevel(5);
    data.SetCapacityLevel(6);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "ThemeLevel"), (std::vector<int>{3, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "CapacityLevel"), (std::vector<int>{6, 0, 0, 0, 0}));

    const int writes = store.WriteCount();
    data.SetCurrentTheme(1);
    // The one write is the CurrentTheme key itself.
    EXPECT_EQ(store.WriteCount(), writes + 1);
    EXPECT_EQ(store.GetInt("CurrentTheme"), 1);
    EXPECT_EQ(data.CurrentThemeLevel(), 0);
    EXPECT_EQ(data.CurrentThemeProgress(), 0);
    EXPECT_EQ(data.CurrentAreaIndex(), 0);
    EXPECT_FALSE(data.IsBossStageState());
    EXPECT_EQ(data.NormalTreeProgress(), 0);
    EXPECT_EQ(data.SpeedLevel(), 0);
    data.SetCurrentThemeLevel(9);
    data.SetCurrentTheme(0);
    EXPECT_EQ(data.CurrentThemeLevel(), 3);
    EXPECT_TRUE(data.IsBossStageState());
    EXPECT_EQ(data.CountLevel(), 5);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "ThemeLevel"), (std::vector<int>{3, 9, 0, 0, 0}));

    // A theme index from a damaged save is refused instead of indexing past the arrays.
    LogCapture log;
    data.SetCurrentTheme(7);
    // With index 7 and five entries, the getter returns 0 and the setter drops its value, so the
    // stored array stays as it was.
    EXPECT_EQ(data.CurrentThemeLevel(), 0);
    data.SetCurrentThemeLevel(1);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "ThemeLevel"), (std::vector<int>{3, 9, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("CurrentTheme 7"));
}

// With the A/B test on, one speed level serves the whole game and lives in SpeedLevelNew, so
// moving to theme 2 does not change it.
TEST(PlayerData, SharedUpgradeLevelsWithTheAbTestOn) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerData data(store, bus, true);
    data.Init();
    data.SetSpeedLevel(11);
    data.SetCurrentTheme(2);
    EXPECT_EQ(data.SpeedLevel(), 11);
    EXPECT_EQ(store.GetInt("SpeedLevelNew"), 11);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "SpeedLevel", 0, 5), std::vector<int>(5, 0));
}

// Pins the order inside the gold and diamond setters: queue the event, then write the key.
// Handlers wait for Update, by which time the store already holds the new amount.
TEST(PlayerData, MoneySettersFireTheirEventBeforeTheWrite) {
    EventBus bus;
    SpyStore store(bus);
    PlayerData data(store, bus, false);
    data.Init();
    std::vector<std::string> seen;
    auto gold = bus.Subscribe<GoldChangedEventArgs>(
        [&](const GoldChangedEventArgs& e) { seen.push_back("gold " + e.NewGoldAmount.ToString()); });
    auto diamond = bus.Subscribe<DiamondChangedEventArgs>([&](const DiamondChangedEventArgs& e) {
        seen.push_back("diamond " + e.NewDiamondAmount.ToString());
    });

    data.AddGold(std::int64_t{250});
    data.AddDiamond(BigInteger(-30));
    data.AddWood(BigInteger(5));
    data.AddPendingWood(BigInteger(6));
    // One waiting event means gold's was queued before this write; queuing it afterwards would
    // give 0 here. It is still waiting when diamond's joins it, hence the 2 below.
    EXPECT_EQ(store.queuedAtWrite["Gold"], 1u);
    EXPECT_EQ(store.queuedAtWrite["Diamond"], 2u);
    EXPECT_EQ(store.queuedAtWrite["WoodAmount"], 2u); // wood fires nothing
    EXPECT_TRUE(seen.empty()); // delivered at the bus's next update, never inside the setter
    bus.Update();
    // Events arrive in the order they were queued. Diamonds start at 100 on a fresh store, so 100
    // - 30 = 70.
    EXPECT_EQ(seen, (std::vector<std::string>{"gold 250", "diamond 70"}));
    EXPECT_EQ(store.GetString("Gold"), "250");
    EXPECT_EQ(store.GetString("Diamond"), "70");
    EXPECT_EQ(store.GetString("PendingWoodAmount"), "6");

    // Amounts are not stopped at zero: 250 - 1000 = -750 is stored as it is. With a negative
    // balance even a price of 0 is out of reach.
    data.AddGold(Big("-1000"));
    EXPECT_EQ(store.GetString("Gold"), "-750");
    EXPECT_FALSE(data.CanAffordGold(std::int64_t{0}));
    EXPECT_TRUE(data.CanAffordDiamond(BigInteger(70)));
    EXPECT_FALSE(data.CanAffordDiamond(BigInteger(71)));
}

// Money is stored as decimal text, so the exponent form is refused while a number beyond 64 bits
// loads exactly. Storing the default at load would destroy the old text.
TEST(PlayerData, MoneyKeyThatIsNotANumberKeepsItsTextAndUsesTheDefault) {
    MemoryPreferenceStore store;
    EventBus bus;
    store.SetString("Diamond", "1e9");
    store.SetString("Gold", "99999999999999999999999");
    LogCapture log;
    PlayerData data(store, bus, false);
    data.Init();
    EXPECT_EQ(data.Diamond(), BigInteger(100));
    EXPECT_EQ(data.Gold(), Big("99999999999999999999999"));
    EXPECT_TRUE(log.Contains("Preference Diamond holds \"1e9\""));
    EXPECT_EQ(store.GetString("Diamond"), "1e9");
}

// SetMergeSlotInfo stores the character at once but keeps the price in memory until
// SaveMergeSlotPrice runs. If the process ends in between, the slot comes back with a price of 0.
TEST(PlayerData, MergeSlotPriceIsLostWithoutASaveButTheSlotSurvives) {
    MemoryPreferenceStore store;
    EventBus bus;
    {
        PlayerData data(store, bus, false);
        data.Init();
        data.SetMergeSlotInfo(0, 3, "120");
        data.SetMergeSlotInfo(1, 4, "-1");
        EXPECT_EQ(data.MergeSlotCharacterPrice[0], "120");
    } // the process dies here: no pause, no quit
    PlayerData reloaded(store, bus, false);
    reloaded.Init();
    EXPECT_EQ(reloaded.MergeSlotCharacterIDs[0], 3);
    EXPECT_EQ(reloaded.MergeSlotCharacterIDs[1], 4);
    EXPECT_EQ(reloaded.MergeSlotCharacterPrice[0], "0");

    reloaded.SetMergeSlotInfo(0, 3, "120");
    reloaded.SaveMergeSlotPrice();
    PlayerData saved(store, bus, false);
    saved.Init();
    EXPECT_EQ(saved.MergeSlotCharacterPrice[0], "120");
    // Slot 1 was not set again after the reload, so the save wrote the 0 it had loaded, not the
    // earlier -1.
    EXPECT_EQ(saved.MergeSlotCharacterPrice[1], "0");
}

// A price is worked out at its first read, as the base price times 1.2 for each purchase, rounded
// up, and then kept. After two purchases the kept 100 is still returned until the listener runs
// for that character; then it is 100 * 1.2 * 1.2 = 144.
TEST(PlayerRuntimeData, PricesAreCachedUntilTheBuyListenerRuns) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerData data(store, bus, false);
    data.Init();
    // Init gets pointers into this vector, so it has its full size from the start; growing it
    // later could move the rows and leave the pointers dangling.
    std::vector<DRFeller> rows(3);
    rows[0].diamond_price = 100;
    rows[1].diamond_price = 7;
    const std::vector<const DRFeller*> fellers{&rows[0], &rows[1], &rows[2]};
    PlayerRuntimeData runtime(data);
    runtime.Init(fellers);
    // Comes after Init but before the first price read, so this purchase already counts: 7 * 1.2 =
    // 8.4.
    data.IncreaseCharacterBuyTimes(1, 1);

    EXPECT_EQ(runtime.GetCharacterPrice(0), BigInteger(100));
    EXPECT_EQ(runtime.GetCharacterPrice(1), BigInteger(9)); // ceil(8.4)
    data.IncreaseCharacterBuyTimes(0, 2);
    EXPECT_EQ(PlayerPrefs::GetIntArray(store, "CharacterBuyTimes")[0], 2);
    EXPECT_EQ(runtime.GetCharacterPrice(0), BigInteger(100));
    runtime.OnCharacterBuyTimesChangedListener(0);
    EXPECT_EQ(runtime.GetCharacterPrice(0), BigInteger(144));

    LogCapture log;
    EXPECT_EQ(runtime.GetCharacterPrice(3), BigInteger(0));
    EXPECT_TRUE(log.Contains("No character price for level 3"));
}

// The first store is closed before the file is opened again, so the checks read what reached the
// file. A new saved field needs a line in both halves, with a value other than its default, or a
// lost write would pass.
TEST(PlayerData, EveryFieldSurvivesAReopenOfTheSqliteStore) {
    test::TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite3";
    EventBus bus;
    {
        auto opened = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(opened.store);
        PlayerData data(*opened.store, bus, false);
        data.Init();
        data.SetGold(Big("123456789012345678901234"));
        data.SetDiamond(BigInteger(-5));
        data.SetWoodAmount(BigInteger(77));
        data.SetPendingWoodAmount(BigInteger(78));
        // Must come before the per-theme setters below, which write to the entry of the current
        // theme, here index 3.
        data.SetCurrentTheme(3);
        data.SetCurrentThemeLevel(12);
        data.SetCurrentThemeProgress(11);
        data.SetCurrentAreaIndex(2);
        data.SetIsBossStageState(true);
        data.SetNormalTreeProgress(17);
        data.SetSpeedLevel(1);
        data.SetCountLevel(2);
        data.SetCapacityLevel(3);
        data.SetCurrentSkin(4);
        data.SetMaxUnlockedSkinLevel(5);
        data.SetMaxUnlockedTheme(3);
        data.SetHasCachedBossReward(true);
        data.SetHasCachedGameFinishReward(true);
        data.SetMergeSlotLayoutConfigIndex(2);
        data.SetDoubleSpeedRemainSeconds(12.5f);
        data.SetDoubleCoinRemainSeconds(99.25f);
        data.SetRemainSquadCount(6);
        data.SetCurrentCraftAreaIndex(1);
        data.SetCurrentCraftAreaProgress(4);
        data.SetDisplayCraftAreaProgress(3);
        data.SetCachedAreaCompleteDiamond(BigInteger(250));
        data.SetAreaViewHintCount(2);
        // Slot 11 and character 29 are the last entries of the arrays of 12 and 30, so an array
        // stored too short would show.
        data.SetMergeSlotInfo(11, 29, "987654321");
        data.SaveMergeSlotPrice();
        data.IncreaseCharacterBuyTimes(29, 4);
    }
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    PlayerData data(*opened.store, bus, false);
    data.Init();
    EXPECT_EQ(data.Gold(), Big("123456789012345678901234"));
    EXPECT_EQ(data.Diamond(), BigInteger(-5));
    EXPECT_EQ(data.WoodAmount(), BigInteger(77));
    EXPECT_EQ(data.PendingWoodAmount(), BigInteger(78));
    EXPECT_EQ(data.CurrentTheme(), 3);
    EXPECT_EQ(data.CurrentThemeLevel(), 12);
    EXPECT_EQ(data.CurrentThemeProgress(), 11);
    EXPECT_EQ(data.CurrentAreaIndex(), 2);
    EXPECT_TRUE(data.IsBossStageState());
    EXPECT_EQ(data.NormalTreeProgress(), 17);
    EXPECT_EQ(data.SpeedLevel(), 1);
    EXPECT_EQ(data.CountLevel(), 2);
    EXPECT_EQ(data.CapacityLevel(), 3);
    EXPECT_EQ(data.CurrentSkin(), 4);
    EXPECT_EQ(data.MaxUnlockedSkinLevel(), 5);
    EXPECT_EQ(data.MaxUnlockedTheme(), 3);
    EXPECT_TRUE(data.HasCachedBossReward());
    EXPECT_TRUE(data.HasCachedGameFinishReward());
    EXPECT_EQ(data.MergeSlotLayoutConfigIndex(), 2);
    EXPECT_FLOAT_EQ(data.DoubleSpeedRemainSeconds(), 12.5f);
    EXPECT_FLOAT_EQ(data.DoubleCoinRemainSeconds(), 99.25f);
    EXPECT_EQ(data.RemainSquadCount(), 6);
    EXPECT_EQ(data.CurrentCraftAreaIndex(), 1);
    EXPECT_EQ(data.CurrentCraftAreaProgress(), 4);
    EXPECT_EQ(data.DisplayCraftAreaProgress(), 3);
    EXPECT_EQ(data.CachedAreaCompleteDiamond(), BigInteger(250));
    EXPECT_EQ(data.AreaViewHintCount(), 2);
    EXPECT_EQ(data.MergeSlotCharacterIDs[11], 29);
    EXPECT_EQ(data.MergeSlotCharacterPrice[11], "987654321");
    EXPECT_EQ(data.CharacterBuyTimes[29], 4);
    // The stored keys are the documented ones.
    EXPECT_EQ(opened.store->GetFloat("DoubleRemainSeconds"), 99.25f);
    // Keys are matched by exact spelling; changing this one would make the count in existing saves
    // read as missing.
    EXPECT_EQ(opened.store->GetInt("RemainSquadCound"), 6);
}

// A value stored as another kind than the key's reads through conversion, with a warning.
struct WrongKind {
    const char* name;
    const char* key;
    // The type held here decides which setter stores the value, and so which kind the key has.
    std::variant<int, float, std::string> stored;
    std::function<std::string(const PlayerData&)> read;
    const char* expected;
    const char* warning;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrongKind; without it a failure prints raw bytes.
void PrintTo(const WrongKind& c, std::ostream* os) {
    *os << c.name;
}

class WrongKindValue : public testing::TestWithParam<WrongKind> {};

// Init converts a value of another kind when nothing is lost by it, and otherwise uses the field's
// default. Both ways log a warning.
TEST_P(WrongKindValue, ConvertsWithAWarningOrFallsBackSaying) {
    const WrongKind& c = GetParam();
    MemoryPreferenceStore store;
    EventBus bus;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A plain if would not compile, because each branch would have to be valid for all
            // three types, and SetInt takes no string.
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(c.key, v);
            else
                store.SetString(c.key, v);
        },
        c.stored);
    LogCapture log;
    PlayerData data(store, bus, false);
    data.Init();
    EXPECT_EQ(c.read(data), c.expected);
    EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
}

// 3.f becomes 3 since nothing is lost, while 2.5f equals no int and gives 0. The texts 5 and 1
// parse as ints, five does not. The int 30 shows as 30.000000 because std::to_string prints six
// decimals for a float.
INSTANTIATE_TEST_SUITE_P(
    PlayerData, WrongKindValue,
    testing::Values(
        WrongKind{"GoldAsInt", "Gold", 5000, [](const PlayerData& d) { return d.Gold().ToString(); }, "5000",
                  "Preference Gold holds an int 5000 where text is expected"},
        WrongKind{"SkinLevelAsText", "MaxUnlockedSkinLevel", std::string("5"),
                  [](const PlayerData& d) { return std::to_string(d.MaxUnlockedSkinLevel()); }, "5",
                  "Preference MaxUnlockedSkinLevel holds text \"5\" where an int is expected"},
        WrongKind{"SkinAsWholeFloat", "CurrentSkin", 3.f,
                  [](const PlayerData& d) { return std::to_string(d.CurrentSkin()); }, "3", "read as 3"},
        WrongKind{"BoostAsInt", "DoubleSpeedRemainSeconds", 30,
                  [](const PlayerData& d) { return std::to_string(d.DoubleSpeedRemainSeconds()); },
                  "30.000000", "where a float is expected"},
        WrongKind{"FlagAsText", "HasCachedBossReward", std::string("1"),
                  [](const PlayerData& d) { return std::string(d.HasCachedBossReward() ? "yes" : "no"); },
                  "yes", "read as 1"},
        WrongKind{"TextThatIsNoInt", "MaxUnlockedSkinLevel", std::string("five"),
                  [](const PlayerData& d) { return std::to_string(d.MaxUnlockedSkinLevel()); }, "0",
                  "does not read as an int; using 0"},
        WrongKind{"FractionIsNoInt", "CurrentSkin", 2.5f,
                  [](const PlayerData& d) { return std::to_string(d.CurrentSkin()); }, "0",
                  "does not read as an int"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the shipped tables: values no play can reach are moved into range at load, with a
// warning, and the store keeps what it held.
struct OutOfRange {
    const char* name;
    std::function<void(PreferenceStore&)> store;
    std::function<int(const PlayerData&)> read;
    int expected;
    const char* warning;
};

void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << c.name;
}

class OutOfRangeValue : public testing::TestWithParam<OutOfRange> {
protected:
    // The limits come from the shipped tables, so these must be loaded before Init. A fatal
    // failure in SetUp makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(
            DataManager::LoadData(TableSource::FromDirectory(fs::path(TC_ASSETS_DIR) / "Data"), false));
    }
    // The tables are static and would otherwise stay loaded for later tests, whose saved values
    // would then be held to these limits.
    void TearDown() override { DataManager::Reset(); }
};

TEST_P(OutOfRangeValue, IsClampedAtLoadWithAWarning) {
    const OutOfRange& c = GetParam();
    MemoryPreferenceStore store;
    EventBus bus;
    c.store(store);
    const auto before = store.Dump();
    LogCapture log;
    PlayerData data(store, bus, false);
    data.Init();
    EXPECT_EQ(c.read(data), c.expected);
    EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
    EXPECT_EQ(store.Dump().size(), before.size());
    // Each case plants one key with one write, so the two counts match. If Init saved the
    // corrected value, the writes would rise to 2 while the key count stayed 1.
    EXPECT_EQ(store.WriteCount(), static_cast<int>(before.size())) << "loading wrote a key";
}

// Captures by value because the returned function runs long after this call ends. The key is held
// as a pointer, so pass a string literal.
auto IntArray(const char* key, std::vector<int> values) {
    return [key, values](PreferenceStore& s) {
        PlayerPrefs::SetIntArray(s, key, values);
    };
}
auto Int(const char* key, int value) {
    return [key, value](PreferenceStore& s) {
        s.SetInt(key, value);
    };
}

// Limits are inclusive indices: 15 levels give 0 to 14, so 999 becomes 14, and theme 99 becomes 4,
// the last of five. Negative values become 0. Array cases store a single entry and leave the rest
// to padding.
INSTANTIATE_TEST_SUITE_P(
    PlayerData, OutOfRangeValue,
    testing::Values(
        // The first theme has 15 levels.
        OutOfRange{"ThemeLevelTooHigh", IntArray("ThemeLevel", {999}),
                   [](const PlayerData& d) { return d.CurrentThemeLevel(); }, 14,
                   "Saved ThemeLevel[0] is 999"},
        OutOfRange{"ThemeLevelNegative", IntArray("ThemeLevel", {-3}),
                   [](const PlayerData& d) { return d.CurrentThemeLevel(); }, 0, "Saved ThemeLevel[0] is -3"},
        OutOfRange{"CurrentThemeTooHigh", Int("CurrentTheme", 99),
                   [](const PlayerData& d) { return d.CurrentTheme(); }, 4, "Saved CurrentTheme is 99"},
        OutOfRange{"CountLevelNegative", IntArray("CountLevel", {-7}),
                   [](const PlayerData& d) { return d.CountLevel(); }, 0, "Saved CountLevel[0] is -7"},
        OutOfRange{"SpeedLevelPastTheCap", IntArray("SpeedLevel", {500}),
                   [](const PlayerData& d) { return d.SpeedLevel(); }, 15, "Saved SpeedLevel[0] is 500"},
        // The last character level of the shipped table.
        OutOfRange{"CurrentSkinTooHigh", Int("CurrentSkin", 999),
                   [](const PlayerData& d) {
                       // The cases are built before SetUp loads the tables, so the expected index
                       // cannot be written as a number. The lambda returns the distance from the
                       // last index instead: with n rows, (n - 1) + 1 - n = 0.
                       return d.CurrentSkin() + 1 - static_cast<int>(DataManager::DrFellers().size());
                   },
                   0, "Saved CurrentSkin is 999"},
        OutOfRange{"TreeProgressNegative", IntArray("ThemeNormalTreeProgress", {-4}),
                   [](const PlayerData& d) { return d.NormalTreeProgress(); }, 0,
                   "Saved ThemeNormalTreeProgress[0] is -4"},
        OutOfRange{"BuyTimesHuge", IntArray("CharacterBuyTimes", {2147483647}),
                   [](const PlayerData& d) { return d.CharacterBuyTimes[0]; },
                   NumberUtility::MaxCharacterBuyTimes, "Saved CharacterBuyTimes[0] is 2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// Init lets the 999 through here, and BoundNormalTreeProgress applies the upper limit when a
// caller passes the tree count. The limit is inclusive, so with 30 trees a progress of 30 is
// valid.
TEST(PlayerData, TreeProgressPastTheLevelsTreesIsBoundedToTheTreeCount) {
    MemoryPreferenceStore store;
    EventBus bus;
    PlayerPrefs::SetIntArray(store, "ThemeNormalTreeProgress", std::vector<int>{999});
    PlayerData data(store, bus, false);
    data.Init();
    LogCapture log;
    data.BoundNormalTreeProgress(30);
    EXPECT_EQ(data.NormalTreeProgress(), 30);
    EXPECT_TRUE(log.Contains("Saved ThemeNormalTreeProgress is 999, outside 0..30"));
}

// The price function limits the count itself, so a count that did not pass the clamp at load still
// gets a bounded price.
TEST(PlayerRuntimeData, AHugeBuyCountIsPricedAtTheBound) {
    EXPECT_EQ(NumberUtility::CalculateCharacterPrice(100, 2147483647),
              NumberUtility::CalculateCharacterPrice(100, NumberUtility::MaxCharacterBuyTimes));
}

// The search does not start at 0, so {-4, -9} gives -4. An empty input gives the lowest int, which
// cannot win a later comparison against a larger level.
TEST(PlayerData, GetMaxValue) {
    EXPECT_EQ(PlayerData::GetMaxValue(std::vector<int>{3, 7, 0}), 7);
    EXPECT_EQ(PlayerData::GetMaxValue(std::vector<int>{-4, -9}), -4);
    EXPECT_EQ(PlayerData::GetMaxValue(std::vector<int>{}), std::numeric_limits<int>::min());
}

} // namespace
} // namespace tc::game
