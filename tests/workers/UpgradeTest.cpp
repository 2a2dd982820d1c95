// Upgrade prices, caps and level-ups of the crowd manager, with the A/B test off and on.
#include "engine/app/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/workers/FellerCrowdManager.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tc::game {
namespace {

// The shipped tables, with the cost and theme tables replaced by small ones.
TableSource TablesWith(const Resources& resources,
                       std::map<std::string, std::string, std::less<>> overrides) {
    // Both sources sit behind shared_ptr because the returned loader outlives this function;
    // copies of the lambda then share one set of tables.
    auto shipped = std::make_shared<TableSource>(TableSource::FromResources(resources));
    auto files = std::make_shared<decltype(overrides)>(std::move(overrides));
    return TableSource([shipped, files](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
        // An override wins by exact name; every other table still comes from the shipped
        // resources.
        if (auto it = files->find(name); it != files->end())
            return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
        return shipped->Load(name);
    });
}

// Row 2 has no count price and row 5 no capacity price, so the three lists shift apart:
// speed 10 20 30 40 50 ..., count 100 300 400 500 ..., capacity 1000 2000 3000 4000 6000 ...
std::string CostTable(int rows) {
    // Row 2 reads "*,2,20,0,200" and row 5 "*,5,50,500,-1": a price of 0 or -1 drops that row from
    // its own column's list only.
    std::string t = "*,id,speed_cost,worker_cost,capacity_cost\n";
    for (int id = rows; id >= 1; --id) // out of id order on purpose
        t += "*," + std::to_string(id) + "," + std::to_string(10 * id) + "," +
             (id == 2 ? "0" : std::to_string(100 * id)) + "," + (id == 5 ? "-1" : std::to_string(1000 * id)) +
             "\n";
    return t;
}

// Theme 1 allows 4 speed, 3 count and 6 capacity levels at factor 1; theme 2 allows 10 of each at
// factor 8. Levels start at 0, so a limit of 4 makes level 3 the last one, with no price.
const char* kThemes =
    "*,id,max_speed_level,max_count_level,max_capacity_level,level_start_index,level_end_index,"
    "theme_directory,upgrade_cost_multiplier\n"
    "*,1,4,3,6,0,11,SpringForest,1\n*,2,10,10,10,12,23,AutumnValley,8\n";

// Runs each test twice, with the parameter as the A/B flag. The crowd manager works on small
// tables, and its level events are recorded as text so that a test can compare values and order in
// one step.
class UpgradeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        context.resources.SetRoots(Resources::DefaultRoots());
        ab = GetParam();
        statics.Add<SkinComponent>(*context.scene.CreateObject("Skin"));
        // The A/B table has 110 rows so that its lists run on past the level caps; a -1 there then
        // proves the cap and not the end of the table.
        ASSERT_TRUE(statics.LoadTables(TablesWith(context.resources, {{"PropertyCostData", CostTable(12)},
                                                                      {"PropertyCostDataB", CostTable(110)},
                                                                      {"ThemeData", kThemes}}),
                                       ab));
        player = std::make_unique<PlayerData>(store, context.events, ab);
        player->Init();
        crowd = context.scene.CreateObject("Crowd")->AddComponent<FellerCrowdManager>();
        // The manager is handed pointers to the player and config of this fixture, so both must
        // outlive it; TearDown destroys the scene while they still exist.
        crowd->Initialize(nullptr, player.get(), &config);
        subscriptions.push_back(
            context.events.Subscribe<SpeedLevelChangedEventArgs>([this](const SpeedLevelChangedEventArgs& e) {
                events.push_back("speed " + std::to_string(e.NewSpeedLevel));
            }));
        subscriptions.push_back(
            context.events.Subscribe<CountLevelChangedEventArgs>([this](const CountLevelChangedEventArgs& e) {
                events.push_back("count " + std::to_string(e.NewCountLevel));
            }));
        subscriptions.push_back(context.events.Subscribe<CapacityLevelChangedEventArgs>(
            [this](const CapacityLevelChangedEventArgs& e) {
                events.push_back("capacity " + std::to_string(e.NewCapacityLevel));
            }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so their handles are dropped before the scene goes.
        subscriptions.clear();
        context.scene.DestroyAll();
    }

    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    MemoryPreferenceStore store;
    DefaultConfig config;
    std::unique_ptr<PlayerData> player;
    FellerCrowdManager* crowd = nullptr;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> events;
    bool ab = false;
};

TEST_P(UpgradeTest, PricesFollowTheColumnListsAndStopAtTheCaps) {
    struct Case {
        int theme;
        const char* upgrade;
        // Zero-based index into the price list of the upgrade. Count level 1 costs 300, not 200,
        // because row 2 is not in the count list.
        int level;
        long long offPrice; // A/B test off
        long long onPrice;  // A/B test on
    };
    // Theme 1 (factor 1, limits 4/3/6) and theme 2 (factor 8, limits 10).
    const Case cases[] = {
        {0, "speed", 0, 10, 10},        {0, "speed", 2, 30, 30},        {0, "speed", 3, -1, 40},
        {0, "count", 0, 100, 100},      {0, "count", 1, 300, 300},      {0, "count", 2, -1, 400},
        {0, "capacity", 3, 4000, 4000}, {0, "capacity", 4, 6000, 6000}, {0, "capacity", 5, -1, 7000},
        {1, "speed", 3, 320, 40},       {1, "count", 1, 2400, 300},     {1, "capacity", 8, 80000, 10000},
        {1, "speed", 9, -1, 100},       {1, "speed", 98, -1, 990},      {1, "speed", 99, -1, -1},
        {1, "count", 78, -1, 8000},     {1, "count", 79, -1, -1},       {1, "capacity", 23, -1, 25000},
        {1, "capacity", 24, -1, -1},    {0, "speed", 200, -1, -1},
    };
    // With the test off, limit and factor come from the theme: speed level 3 in theme 2 costs 40 *
    // 8 = 320, and in theme 1 it is already the last level. With it on, the theme has no effect
    // and fixed caps apply: count level 78 is row 80, so 8000, and level 79 gives -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upgrade) + " theme " + std::to_string(c.theme) + " level " +
                     std::to_string(c.level));
        // Takes a zero-based index, so 0 selects the row with id 1.
        player->SetCurrentTheme(c.theme);
        std::string u = c.upgrade;
        BigInteger price = u == "speed"   ? crowd->GetSpeedCost(c.level)
                           : u == "count" ? crowd->GetCountCost(c.level)
                                          : crowd->GetCapacityCost(c.level);
        EXPECT_EQ(price, BigInteger(static_cast<std::int64_t>(ab ? c.onPrice : c.offPrice)));
    }
}

// The levels are set directly on the player, so the prices show that Actuate reads them from
// there: index 2 of the speed list is 30, index 1 of the count list 300, index 0 of the capacity
// list 1000.
TEST_P(UpgradeTest, ActuatePricesTheCurrentLevelsAndFiresTheThreeEventsInOrder) {
    player->SetSpeedLevel(2);
    player->SetCountLevel(1);
    player->SetCapacityLevel(0);
    crowd->Actuate();
    EXPECT_EQ(crowd->CurrentSpeedCost, BigInteger(30));
    EXPECT_EQ(crowd->CurrentCountCost, BigInteger(300));
    EXPECT_EQ(crowd->CurrentCapacityCost, BigInteger(1000));
    EXPECT_TRUE(events.empty()); // queued until the bus updates
    context.events.Update();
    // Comparing the whole list also rules out extra events, such as one from the setters above.
    EXPECT_EQ(events, (std::vector<std::string>{"speed 2", "count 1", "capacity 0"}));
}

TEST_P(UpgradeTest, LevelUpSpendsExactlyThePriceAndMovesToTheNextOne) {
    // Actuate works out the first prices and queues three events; they are delivered and cleared
    // here so that the last check sees only those of the level-ups.
    crowd->Actuate();
    context.events.Update();
    events.clear();
    // Exactly the sum of the three level 0 prices, so a wrong charge would either leave gold over
    // or make a later purchase fail.
    player->SetGold(BigInteger(10 + 100 + 1000));
    crowd->LevelUpSpeed();
    crowd->LevelUpCount();
    crowd->LevelUpCapacity();
    EXPECT_EQ(player->Gold(), BigInteger(0));
    EXPECT_EQ(player->SpeedLevel(), 1);
    EXPECT_EQ(player->CountLevel(), 1);
    EXPECT_EQ(player->CapacityLevel(), 1);
    EXPECT_EQ(crowd->CurrentSpeedCost, BigInteger(20));
    EXPECT_EQ(crowd->CurrentCountCost, BigInteger(300)); // the count list skips row 2
    EXPECT_EQ(crowd->CurrentCapacityCost, BigInteger(2000));
    EXPECT_EQ(crowd->CachedCount(), 1); // the bought worker waits for the next frame
    context.events.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"speed 1", "count 1", "capacity 1"}));
}

// Covers both reasons for a refusal: too little gold, and a price of -1 at the last level. In both
// cases gold and level must stay as they were.
TEST_P(UpgradeTest, LevelUpsWithoutGoldOrWithoutALevelChangeNothing) {
    crowd->Actuate();
    player->SetGold(BigInteger(15));
    crowd->LevelUpSpeed(); // 10: bought
    crowd->LevelUpSpeed(); // 20 with 5 left: refused
    crowd->LevelUpCount(); // 100: refused
    EXPECT_EQ(player->Gold(), BigInteger(5));
    EXPECT_EQ(player->SpeedLevel(), 1);
    EXPECT_EQ(player->CountLevel(), 0);
    // A refused count upgrade must not leave a worker waiting either.
    EXPECT_EQ(crowd->CachedCount(), 0);

    // At the last level the price is -1 (MAX): never bought, not even with gold to spare.
    player->SetGold(BigInteger(1000000));
    // Theme 1 stops the count at limit 3 - 1; the A/B list has prices beyond its cap of 79.
    int last = ab ? FellerCrowdManager::kCountLevelCap : 2;
    // The level is set behind the manager's back, so Actuate has to run again before the current
    // price can become -1.
    player->SetCountLevel(last);
    crowd->Actuate();
    EXPECT_EQ(crowd->CurrentCountCost, BigInteger(-1));
    // Delivers the events of both Actuate calls and of the one speed purchase, so that any event
    // found at the end could only come from the refused LevelUpCount.
    context.events.Update();
    events.clear();
    crowd->LevelUpCount();
    EXPECT_EQ(player->CountLevel(), last);
    EXPECT_EQ(player->Gold(), BigInteger(1000000));
    context.events.Update();
    EXPECT_TRUE(events.empty());
}

// The name generator makes the runs end in /Off and /On instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(ABTest, UpgradeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
} // namespace tc::game
