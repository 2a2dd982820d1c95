/*
 * Checks how the themes' states, prices, idle income and offline rewards follow from a save, a
 * clock and the game's theme table, with no engine or window. The fixture loads the table, then
 * Start builds a player, a fake level and a ThemeManager on one in-memory store; calling it again
 * stands for a restart, since only the store and the clock carry over. Tests set progress, gold or
 * the saved logoff time, then call the manager directly or through a purchase command and read
 * back its theme array and the player's gold. Theme indices count from 0, so theme 2 of the
 * comments is index 1.
 */
#include "game/themes/ThemeManager.h"
#include "engine/core/DateTimeBinary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/WallClock.h"
#include "engine/framework/EventBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/data/TableSource.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerPrefs.h"
#include "game/themes/PurchaseThemeCommand.h"
#include "game/themes/ThemeLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace tc::game {
namespace {

using namespace std::chrono_literals;

// The level controller's part: switching the current theme.
class FakeLevel : public ThemeLevel {
public:
    explicit FakeLevel(PlayerData& player) : m_Player(player) {}
    void ChangeTheme(int themeIndex) override { m_Player.SetCurrentTheme(themeIndex); }
    // Counted rather than carried out, so a test can tell that a purchase asked for exactly one
    // refresh.
    void RefreshMapHint() override { ++hintRefreshes; }
    int hintRefreshes = 0;

private:
    PlayerData& m_Player;
};

// The shipped theme table over a fresh save: theme 1 earns 4 x 1 x 1 / (12 x 8) = 1 gold per
// second at its first levels; theme 2 costs 2500.
class ThemesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DataManager::LoadData(
            TableSource::FromDirectory(std::filesystem::path(TC_ASSETS_DIR) / "Data"), false));
        // Bounds small enough that the cases can stand on both sides of each with short times.
        config.MinOfflineSeconds = 10;
        config.MaxOfflineSeconds = 100;
        // A clock that stands still makes the seconds away exact; tests move it only through
        // SetOffset.
        clock.SetFixedNow(WallClock::TimePoint(std::chrono::hours(24 * 365 * 50)));
        Start();
    }
    void TearDown() override { DataManager::Reset(); }

    // A new run on the same save.
    void Start() {
        // Torn down from the user to the used: the level keeps a reference to the player and the
        // manager was given both, so neither may be replaced while an older user of it lives.
        manager.reset();
        level.reset();
        player = std::make_unique<PlayerData>(store, bus, abTest);
        player->Init();
        level = std::make_unique<FakeLevel>(*player);
        manager = std::make_unique<ThemeManager>(*player, config, store, clock, *level);
        manager->Init();
    }
    // A fresh save.
    void NewSave() {
        for (const auto& entry : store.Dump())
            store.DeleteKey(entry.key);
        // The player and manager still hold values of the old save until they are rebuilt here on
        // the emptied store.
        Start();
    }
    CommandStatus RunPurchase(int theme) { return RunCommand(PurchaseThemeCommand(*manager, theme)); }
    // Every level of the current theme finished (saved).
    void CompleteCurrentTheme() {
        const auto& row = (*DataManager::DrThemeDataList())[static_cast<std::size_t>(player->CurrentTheme())];
        player->SetCurrentThemeProgress(row.TotalLevelCount());
        // Progress alone is only the input: the states are worked out again here, which is what
        // turns the next theme to Priced.
        manager->RefreshAllThemeDataState();
    }
    // Negative seconds put the logoff time after the clock's now, as if the clock had been set
    // back.
    void LeftSecondsAgo(std::int64_t seconds) {
        PlayerPrefs::SetLong(store, "LogoffTime",
                             DateTimeBinary::ToLocalBinary(clock.Now() - std::chrono::seconds(seconds)));
    }
    ThemeState State(int theme) const {
        return manager->ThemeDataArray()[static_cast<std::size_t>(theme)].currentState;
    }

    // Members are destroyed in reverse order, so the manager goes first and the store, bus, config
    // and clock it was built on go last.
    MemoryPreferenceStore store;
    EventBus bus;
    DefaultConfig config;
    WallClock clock;
    // Handed to PlayerData when Start builds it, so a test that changes it calls Start again.
    bool abTest = false;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<FakeLevel> level;
    std::unique_ptr<ThemeManager> manager;
};

// The reward is income x seconds / 15, rounded up by adding 14 first: 16 s at 1 gold gives 30 / 15
// = 2, and 11 s gives 25 / 15 = 1. The minimum itself pays nothing; above the maximum the time is
// cut to 100 s, so 5000 s pays 114 / 15 = 7.
TEST_F(ThemesTest, OfflineRewardIsAFifteenthOfTheIncomeForTheTimeAwayWithinTheBounds) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> awaySeconds; // none: never paused
        std::int64_t income;                     // of theme 1, gold per second
        // Empty when no reward may be cached at all, which is not the same as a reward of 0.
        std::optional<BigInteger> reward;
        bool capped = false;
    };
    const Case cases[] = {
        {"16 s at 1 gold/s", 16, 1, BigInteger(2)},
        {"exactly the minimum", 10, 1, std::nullopt},
        {"one second above the minimum", 11, 1, BigInteger(1)},
        {"above the maximum: paid for the maximum", 5000, 1, BigInteger(7), true},
        {"zero income", 500, 0, std::nullopt},
        {"a clock that went back an hour", -3600, 1, std::nullopt},
        {"never paused", std::nullopt, 1, std::nullopt},
        {"at 1234 gold/s for 100 s", 100, 1234, BigInteger((1234 * 100 + 14) / 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewSave();
        if (c.awaySeconds)
            LeftSecondsAgo(*c.awaySeconds);
        // Set after NewSave, whose Start builds a new manager, and before the check, which takes
        // the income from this array.
        manager->ThemeDataArray()[0].averageIncomes = BigInteger(c.income);
        LogCapture log;
        manager->CheckOfflineReward();
        EXPECT_EQ(manager->HasCachedOfflineReward(), c.reward.has_value());
        if (c.reward) {
            EXPECT_EQ(manager->OfflineReward(), *c.reward);
            EXPECT_EQ(manager->LastOfflineDetails().capped, c.capped);
            // A capped reward reports the 100 s it paid for, not the time really away.
            EXPECT_EQ(manager->LastOfflineDetails().paidSeconds, c.capped ? 100 : *c.awaySeconds);
        }
        // A negative time away pays nothing like a short one, but it must also leave a log line.
        if (c.awaySeconds && *c.awaySeconds < 0) {
            EXPECT_TRUE(log.Contains("clock went back"));
        }
    }
}

TEST_F(ThemesTest, ASavedTimeThatIsNoDatePaysNothingAndAnEarlierRewardStaysPending) {
    // 50 s at 1 gold per second leaves (50 + 14) / 15 = 4 gold pending, which the unreadable times
    // below must neither clear nor change.
    LeftSecondsAgo(50);
    manager->CheckOfflineReward();
    ASSERT_TRUE(manager->HasCachedOfflineReward());
    const BigInteger pending = manager->OfflineReward();
    for (std::int64_t bad : {std::int64_t(-1), std::int64_t(0x3FFFFFFFFFFFFFFF)}) {
        PlayerPrefs::SetLong(store, "LogoffTime", bad);
        LogCapture log;
        manager->CheckOfflineReward();
        EXPECT_TRUE(log.Contains("not a date")) << bad;
        EXPECT_TRUE(manager->HasCachedOfflineReward());
        EXPECT_EQ(manager->OfflineReward(), pending);
    }
}

// Offline, the theme being played earns along with the other bought ones, unlike the idle income
// during play, which leaves it out. Theme 2 is bought first so that two themes at 1 gold per
// second count.
TEST_F(ThemesTest, TheOfflineRewardCountsTheCurrentThemeAndIsPaidOnceWithTheLogoffTime) {
    CompleteCurrentTheme();
    player->SetGold(BigInteger(2500));
    ASSERT_EQ(RunPurchase(1), CommandStatus::Ok);
    EXPECT_EQ(manager->ThemeDataArray()[1].averageIncomes, BigInteger(1)); // 30 x 1 x 1 / 126, rounded up
    LeftSecondsAgo(30);
    manager->CheckOfflineReward();
    EXPECT_EQ(manager->OfflineReward(), BigInteger(4)); // (2 x 30 + 14) / 15
    const BigInteger before = player->Gold();
    // The amount is passed in rather than taken from the cache, so a caller can pay a multiple of
    // the offer.
    manager->PayOfflineReward(manager->OfflineReward());
    EXPECT_EQ(player->Gold(), before + BigInteger(4));
    // The clock has not moved and the logoff time was 30 s old, so a reward here would mean that
    // the payment left the old time in the save.
    Start();
    manager->CheckOfflineReward();
    EXPECT_FALSE(manager->HasCachedOfflineReward()) << "a restart pays the same time away again";
}

// Pause and quit both save the time; resume and the check after a start both measure from it. The
// restart comes 0 s after the quit, below the 10 s minimum, and the reward left uncollected from
// the resume does not survive it.
TEST_F(ThemesTest, PauseSavesTheTimeAndResumeComputesTheReward) {
    manager->OnApplicationPauseListener(true);
    clock.SetOffset(60s);
    manager->OnApplicationPauseListener(false);
    EXPECT_TRUE(manager->HasCachedOfflineReward());
    EXPECT_EQ(manager->LastOfflineDetails().awaySeconds, 60);
    clock.SetOffset(61s);
    manager->OnApplicationQuitListener();
    Start();
    manager->CheckOfflineReward();
    EXPECT_FALSE(manager->HasCachedOfflineReward());
}

// Walks one save through the states: the played theme is Selected, other bought ones Unlocked, the
// next one Locked until the last bought theme is finished and then Priced, and those beyond it
// Mystery.
TEST_F(ThemesTest, StatesFollowTheSavedProgress) {
    using S = ThemeState;
    EXPECT_EQ((std::vector<S>{State(0), State(1), State(2), State(3), State(4)}),
              (std::vector<S>{S::Selected, S::Locked, S::Mystery, S::Mystery, S::Mystery}));
    EXPECT_FALSE(manager->HasPricedTheme());

    CompleteCurrentTheme();
    EXPECT_EQ(State(1), S::Priced);
    EXPECT_TRUE(manager->HasPricedTheme());

    // The price is 2500 and the save has too little: the command reports it and unlocks nothing.
    ASSERT_EQ(RunPurchase(1), CommandStatus::NotEnoughGold);
    EXPECT_EQ(player->MaxUnlockedTheme(), 0);
    player->SetGold(BigInteger(3000));
    ASSERT_EQ(RunPurchase(1), CommandStatus::Ok);
    EXPECT_EQ(player->Gold(), BigInteger(500));
    EXPECT_EQ((std::vector<S>{State(0), State(1), State(2)}),
              (std::vector<S>{S::Unlocked, S::Selected, S::Locked}));
    EXPECT_FALSE(manager->HasPricedTheme());
    // The refused purchase above asked for no refresh; only the successful one did.
    EXPECT_EQ(level->hintRefreshes, 1);
    EXPECT_EQ(RunPurchase(1), CommandStatus::InvalidTarget) << "bought twice";
    // Index 3 is still hidden behind an unbought theme, so it is refused as a target, whatever the
    // gold.
    EXPECT_EQ(RunPurchase(3), CommandStatus::InvalidTarget);

    // Back to theme 1 while theme 2 is bought: theme 3 waits for theme 2.
    manager->SelectTheme(0);
    EXPECT_EQ((std::vector<S>{State(0), State(1), State(2)}),
              (std::vector<S>{S::Selected, S::Unlocked, S::Locked}));
    // CompleteCurrentTheme finishes whichever theme is current, so theme 2 has to be selected
    // before the call.
    manager->SelectTheme(1);
    CompleteCurrentTheme();
    manager->SelectTheme(0);
    // The price of theme 3 depends on theme 2's progress, not on which theme is being played.
    EXPECT_EQ((std::vector<S>{State(0), State(1), State(2)}),
              (std::vector<S>{S::Selected, S::Unlocked, S::Priced}));
    // States are derived, never saved.
    Start();
    EXPECT_EQ((std::vector<S>{State(0), State(1), State(2), State(3)}),
              (std::vector<S>{S::Selected, S::Unlocked, S::Priced, S::Mystery}));
}

// Time adds up over the updates and pays only once it is above 1 second: 0.5 + 0.5 pays nothing,
// 0.25 more pays one second's 5 gold. The steps up to there are exact in binary, so the limit is
// hit without rounding.
TEST_F(ThemesTest, IdleIncomePaysTheOtherBoughtThemesOncePerSecondPassed) {
    CompleteCurrentTheme();
    player->SetGold(BigInteger(2500));
    ASSERT_EQ(RunPurchase(1), CommandStatus::Ok);
    manager->ThemeDataArray()[0].averageIncomes = BigInteger(5);
    // A value this large would show at once in the gold if the current theme were paid too.
    manager->ThemeDataArray()[1].averageIncomes = BigInteger(1000); // current: not idle
    const BigInteger start = player->Gold();
    manager->OnUpdate(0.5f, 0.5f);
    manager->OnUpdate(0.5f, 0.5f); // exactly 1.0: not yet
    EXPECT_EQ(player->Gold(), start);
    manager->OnUpdate(0.25f, 0.25f);
    EXPECT_EQ(player->Gold(), start + BigInteger(5));
    // Had the 0.25 s over the limit been kept, this step would reach 1.15 and pay a second time.
    manager->OnUpdate(0.9f, 0.9f); // restarted from 0, the excess dropped
    EXPECT_EQ(player->Gold(), start + BigInteger(5));
}

// Stored levels count from 0, so each enters the formula plus one: 11 and 7 act as 12 and 8. The
// variant takes the player's shared levels, 19 and 24 acting as 20 and 25, and divides by 2000
// instead of 96.
TEST_F(ThemesTest, IncomeGrowsWithTheThemesLevelsAndTheABVariantUsesTheSharedOnes) {
    player->CountLevels[0] = 11;
    player->CapacityLevels[0] = 7;
    const DRThemeData& row = (*DataManager::DrThemeDataList())[0];
    EXPECT_EQ(manager->CalculateThemeAverageIncoms(0, row), BigInteger(4)); // 4 x 8 x 12 / 96
    abTest = true;
    Start();
    player->SetCountLevel(19);
    player->SetCapacityLevel(24);
    EXPECT_EQ(manager->CalculateThemeAverageIncoms(0, row), BigInteger(1)); // 4 x 25 x 20 / 2000
}

} // namespace
} // namespace tc::game
