// The timed boosts on a recorded level: the offer rules of the right-edge column, what each boost
// does while it runs and when it ends, the saved seconds and their resumption, and the refusals of
// the purchase command.
#include "RecordingBoostLevel.h"

#include "engine/framework/Resources.h"
#include "game/economy/BoostManager.h"
#include "game/economy/BuyBoostCommand.h"
#include "tests/support/GameStatics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tc::game {
namespace {

using boost_testing::RecordingBoostLevel;
// One frame at 60 per second. The tolerances below are given in frames because a timer can only
// end on a frame boundary.
constexpr float kFrame = 1.f / 60.f;
constexpr BoostId kCoin = BoostId::TimedBoostDoubleCoin;
constexpr BoostId kSpeed = BoostId::TimedBoostDoubleSpeed;
constexpr BoostId kSquad = BoostId::BoostSquad;

// A manager that has been through a level start, wired to a recorded level. The manager is given a
// pointer to the level, so it is declared after it and destroyed first.
struct BoostWorld {
    // The analytics table names the offers' events.
    testing::GameStatics statics;
    Resources resources;
    RecordingBoostLevel level;
    std::unique_ptr<BoostManager> manager = std::make_unique<BoostManager>();

    BoostWorld() {
        resources.SetRoots(Resources::DefaultRoots());
        EXPECT_TRUE(statics.LoadTables(resources));
        // OnInit only connects the manager to the level; Actuate is the level start that resumes
        // saved boosts and opens the shop. Tests that replace the manager repeat these calls in
        // the same order.
        manager->OnInit(&level);
        manager->Actuate();
    }
    // Ticks frame by frame; the callback runs after each frame.
    void Run(float seconds, const std::function<void()>& afterFrame = {}) {
        // Adding 0.5 rounds to the nearest frame instead of cutting down. Run(kFrame) gives about
        // 1.5, which becomes 1 frame; without it a product just under 1 would run none.
        for (int frames = static_cast<int>(seconds * 60.f + 0.5f); frames > 0; --frames) {
            manager->OnUpdate(kFrame, kFrame);
            if (afterFrame)
                afterFrame();
        }
    }
    // Counts only the two boosts that take turns in the column. Double coin is left out, so its
    // button does not affect the overlap check.
    int Offering() const {
        return int(!manager->Boost(kSpeed).IsDisplayDone()) + int(!manager->Boost(kSquad).IsDisplayDone());
    }
};

// Plays half an hour of frames and compares the buttons' show counters with the last values seen,
// which finds each offer on the frame it appears. Some offers lapse and others are bought, so both
// ways out of an offer are covered.
TEST(BoostOffers, NeverOverlapAndComeOnlyForABoostThatHasEnded) {
    BoostWorld w;
    const DefaultConfig& config = w.level.config;
    int shows[3] = {0, 0, 0};
    int offers = 0, bought = 0;
    // Starts at a full interval so that the first offer, which has none before it, passes the gap
    // check.
    float sinceLastOfferEnded = config.BoostRamdomInterval;
    bool wasOffering = false;
    // A negative squadAt means that no delivery is pending.
    float squadAt = -1.f, now = 0.f;
    // Every second offer is bought; a bought squad delivers 20 s later.
    w.Run(1800.f, [&] {
        // A failing ASSERT in this lambda leaves only the current callback; the frames after it
        // still run.
        now += kFrame;
        ASSERT_LE(w.Offering(), 1) << "two offers at " << now << " s";
        for (BoostId id : {kSpeed, kSquad}) {
            auto& button = w.level.Button(id);
            if (button.shows == shows[static_cast<int>(id)])
                continue;
            shows[static_cast<int>(id)] = button.shows;
            ++offers;
            EXPECT_FALSE(w.manager->IsBoosting(id)) << "offered while running, at " << now << " s";
            // Two frames of slack cover the frame on which the offer is noticed and the rounding
            // of the summed time.
            EXPECT_GE(sinceLastOfferEnded, config.BoostRamdomInterval - 2 * kFrame) << "at " << now << " s";
            // The offer's first frame has already counted down.
            EXPECT_NEAR(button.displayFill, 1.f, 2 * kFrame / config.BoostDisplayDuration);
            // The counter goes up with each offer and the even ones are bought: the second, the
            // fourth and so on. The odd ones run out on their own.
            if (++bought % 2 == 0) {
                ASSERT_EQ(RunCommand(BuyBoostCommand(*w.manager, id, true)), CommandStatus::Ok);
                if (id == kSquad)
                    squadAt = now + 20.f;
            }
        }
        // A squad has no timer. Setting the remaining count to zero is what ends it, and only then
        // may it be offered again.
        if (squadAt > 0.f && now >= squadAt) {
            w.level.player.SetRemainSquadCount(0);
            squadAt = -1.f;
        }
        const bool offering = w.Offering() > 0;
        // Zero while an offer is up, one frame on the first frame after it, then growing by a
        // frame each time. It is updated after the checks above, so they see the gap as it stood
        // before this frame.
        sinceLastOfferEnded = offering ? 0.f : wasOffering ? kFrame : sinceLastOfferEnded + kFrame;
        wasOffering = offering;
    });
    // Guards against an empty pass: if nothing were offered, the checks in the callback would hold
    // without testing anything.
    EXPECT_GT(offers, 20);
    EXPECT_GT(shows[static_cast<int>(kSpeed)], 2);
    EXPECT_GT(shows[static_cast<int>(kSquad)], 2);
}

TEST(BoostOffers, WithBothColumnBoostsRunningNoneIsOfferedAndTheOfferIsRetriedEachInterval) {
    BoostWorld w;
    // Far longer than the whole run, so double speed cannot end and become available during the
    // test.
    w.manager->BeginBoost(kSpeed, 10000.f);
    w.manager->BeginBoost(kSquad);
    ASSERT_TRUE(w.manager->IsBoosting(kSpeed) && w.manager->IsBoosting(kSquad));
    const int speedShows = w.level.Button(kSpeed).shows, squadShows = w.level.Button(kSquad).shows;
    // The first frame starts the wait; a try that finds nothing restarts it within its frame.
    w.Run(kFrame);
    int retries = 0;
    float wait = w.manager->RandomAdsTimer();
    const float interval = w.level.config.BoostRamdomInterval;
    w.Run(4.5f * interval, [&] {
        // The timer counts down, so a value higher than the last one means that it was restarted,
        // which marks one failed try.
        if (w.manager->RandomAdsTimer() > wait)
            ++retries;
        wait = w.manager->RandomAdsTimer();
        EXPECT_TRUE(w.manager->IsRandomTimerEnabled());
    });
    // Tries fall at 1, 2, 3 and 4 intervals. Stopping at 4.5 keeps half an interval away from the
    // neighbouring tries, so frame rounding cannot change the count.
    EXPECT_EQ(retries, 4);
    EXPECT_EQ(w.level.Button(kSpeed).shows, speedShows);
    EXPECT_EQ(w.level.Button(kSquad).shows, squadShows);
    EXPECT_EQ(w.Offering(), 0);
    // The squad delivers: the next try finds it.
    w.level.player.SetRemainSquadCount(0);
    // About half an interval of the wait is left, so one more interval holds exactly one try.
    // Speed is still running, which leaves the squad as the only choice.
    w.Run(interval);
    EXPECT_EQ(w.level.Button(kSquad).shows, squadShows + 1);
    EXPECT_EQ(w.level.Button(kSquad).content, "Workers+6");
    EXPECT_EQ(w.level.Button(kSpeed).shows, speedShows);
}

TEST(DoubleCoin, PaysTwiceAndGlowsWhileItRunsAndCannotBeBoughtAgainUntilItEnds) {
    BoostWorld w;
    auto& button = w.level.Button(kCoin);
    // The last argument says that a video is ready; without one the command answers NoVideo.
    ASSERT_EQ(RunCommand(BuyBoostCommand(*w.manager, kCoin, true)), CommandStatus::Ok);
    EXPECT_TRUE(w.manager->IsDoublCoinBoosting());
    EXPECT_FLOAT_EQ(w.manager->CoinRewardMultiplier, 2.f);
    EXPECT_TRUE(w.level.truckGlow);
    EXPECT_FALSE(button.clickable);
    EXPECT_FALSE(button.videoState);
    EXPECT_FLOAT_EQ(button.boostFill, 1.f);
    EXPECT_EQ(w.level.player.Stats().BoostsUsed(), 1) << "the statistics count the boost";

    // Query asks for the answer without buying, so it can be checked at half time without
    // disturbing the countdown.
    w.Run(w.level.config.DoubleCoinBoostDuration / 2.f);
    EXPECT_EQ(BuyBoostCommand(*w.manager, kCoin, true).Query(), CommandStatus::InvalidTarget);
    // The allowance is one second's share of the bar.
    EXPECT_NEAR(button.boostFill, 0.5f, 1.f / w.level.config.DoubleCoinBoostDuration);

    // The extra frame makes sure that the countdown reaches zero in spite of rounding in the many
    // small steps.
    w.Run(w.level.config.DoubleCoinBoostDuration / 2.f + kFrame);
    EXPECT_FALSE(w.manager->IsDoublCoinBoosting());
    EXPECT_FLOAT_EQ(w.manager->CoinRewardMultiplier, 1.f);
    EXPECT_FALSE(w.level.truckGlow);
    // Double coin goes back to its video state by a transition and can be bought again. Double
    // speed instead hides its button when it ends.
    EXPECT_EQ(button.transitions, 1);
    EXPECT_TRUE(button.clickable && button.videoState);
    EXPECT_FLOAT_EQ(w.level.player.DoubleCoinRemainSeconds(), 0.f);
    EXPECT_EQ(BuyBoostCommand(*w.manager, kCoin, true).Query(), CommandStatus::Ok);
}

TEST(DoubleSpeed, DoublesTheCrowdsSpeedWhileItRunsThenLeavesTheColumn) {
    BoostWorld w;
    // Begins the boost directly, with no offer before it, so the button has to be shown by the
    // boost itself.
    w.manager->BeginBoost(kSpeed);
    EXPECT_FLOAT_EQ(w.manager->SpeedMultiplier, 2.f);
    // Compares the whole list: the start must cause one speed update and no more.
    ASSERT_EQ(w.level.speedUpdates, std::vector{UpdateSpeedType::TimedBoostStart});
    EXPECT_TRUE(w.level.Button(kSpeed).visible) << "a resumed boost shows its button";
    EXPECT_FALSE(w.level.Button(kSpeed).clickable);
    w.Run(w.level.config.DoubleSpeedBoostDuration + kFrame);
    EXPECT_FLOAT_EQ(w.manager->SpeedMultiplier, 1.f);
    EXPECT_EQ(w.level.speedUpdates.back(), UpdateSpeedType::TimedBoostEnd);
    EXPECT_FALSE(w.level.Button(kSpeed).visible);
}

// A game killed mid-boost keeps a value at most a second above what was left, and the next level
// start resumes it; the first second of a bought boost is saved too.
TEST(BoostTimers, TheSavedSecondsFollowTheCountdownAndTheNextLevelStartResumesThem) {
    for (BoostId id : {kSpeed, kCoin}) {
        SCOPED_TRACE(static_cast<int>(id));
        BoostWorld w;
        auto saved = [&] {
            return id == kSpeed ? w.level.player.DoubleSpeedRemainSeconds()
                                : w.level.player.DoubleCoinRemainSeconds();
        };
        const float duration =
            id == kSpeed ? w.level.config.DoubleSpeedBoostDuration : w.level.config.DoubleCoinBoostDuration;
        // The full duration is saved at the start, before any frame has run, so a game killed in
        // the first second loses nothing.
        w.manager->BeginBoost(id);
        EXPECT_FLOAT_EQ(saved(), duration);
        // Stops between two whole seconds, with about 12.7 left. The save then holds 13: not below
        // the time left, and at most a second above it.
        w.Run(duration - 12.7f);
        const float left = w.manager->Boost(id).BoostRemainSeconds();
        ASSERT_NEAR(left, 12.7f, kFrame);
        EXPECT_GE(saved(), left);
        EXPECT_LE(saved(), left + 1.f);
        EXPECT_FLOAT_EQ(saved(), 13.f);

        // The next run: a fresh manager on the same save.
        const float kept = saved();
        // Drops the running manager without ending its boost, as a killed game would. The player
        // data lives in the level and survives, so the new manager finds the 13 seconds.
        w.manager = std::make_unique<BoostManager>();
        w.manager->OnInit(&w.level);
        // Reading the save is left to Actuate: after OnInit alone nothing runs yet.
        EXPECT_FALSE(w.manager->IsBoosting(id));
        w.manager->Actuate();
        EXPECT_TRUE(w.manager->IsBoosting(id));
        EXPECT_FLOAT_EQ(w.manager->Boost(id).BoostRemainSeconds(), kept);
        if (id == kSpeed)
            EXPECT_FLOAT_EQ(w.manager->SpeedMultiplier, 2.f);
        else
            EXPECT_FLOAT_EQ(w.manager->CoinRewardMultiplier, 2.f);
    }
}

TEST(BoostTimers, ALevelStartClearsWhatLittleIsLeftAndResumesTheRest) {
    struct Case {
        float stored;
        bool resumed;
    };
    // The cut-off lies between 0.02 and 0.03 seconds. At 0.02 the boost stays off and the saved
    // value is cleared to 0; at 0.03 it resumes and the value is kept.
    for (Case c : {Case{0.02f, false}, Case{0.f, false}, Case{0.03f, true}, Case{12.f, true}}) {
        SCOPED_TRACE(c.stored);
        RecordingBoostLevel level;
        level.player.SetDoubleSpeedRemainSeconds(c.stored);
        level.player.SetDoubleCoinRemainSeconds(c.stored);
        BoostManager manager;
        manager.OnInit(&level);
        manager.Actuate();
        EXPECT_EQ(manager.IsBoosting(kSpeed), c.resumed);
        EXPECT_EQ(manager.IsDoublCoinBoosting(), c.resumed);
        EXPECT_FLOAT_EQ(level.player.DoubleSpeedRemainSeconds(), c.resumed ? c.stored : 0.f);
        EXPECT_FLOAT_EQ(level.player.DoubleCoinRemainSeconds(), c.resumed ? c.stored : 0.f);
        EXPECT_EQ(manager.BoughtCount(kSpeed) + manager.BoughtCount(kCoin), 0) << "resumed, not bought";
    }
}

// The remaining count in the player data is the squad's whole running state. It is set when the
// squad spawns, lowered by deliveries and read again at the next level start.
TEST(Squad, RunsUntilItsMembersHaveDeliveredAndAnInterruptedOneComesBackAtTheNextLevelStart) {
    BoostWorld w;
    ASSERT_EQ(RunCommand(BuyBoostCommand(*w.manager, kSquad, true)), CommandStatus::Ok);
    EXPECT_EQ(w.level.squadsSpawned, 1);
    EXPECT_EQ(w.level.player.RemainSquadCount(), 6);
    EXPECT_TRUE(w.manager->IsBoosting(kSquad));
    EXPECT_EQ(BuyBoostCommand(*w.manager, kSquad, true).Query(), CommandStatus::InvalidTarget);
    // Two delivered before the level ended.
    w.level.player.SetRemainSquadCount(4);
    // Four members are left, so the level start spawns again, but the recorded level refills the
    // count only when it is at zero. It therefore stays 4 and does not return to 6.
    w.manager->Actuate();
    EXPECT_EQ(w.level.squadsSpawned, 2);
    EXPECT_EQ(w.level.player.RemainSquadCount(), 4) << "the rest comes out, not a new squad";
    w.level.player.SetRemainSquadCount(0);
    // No frame runs after the count is set: the answer follows the count directly.
    EXPECT_FALSE(w.manager->IsBoosting(kSquad));
    // With nobody left to bring back, another level start spawns nothing and the total stays at 2.
    w.manager->Actuate();
    EXPECT_EQ(w.level.squadsSpawned, 2);
}

// One purchase attempt: an optional preparation of the world, the arguments of the command and the
// status it must answer.
struct RefusalCase {
    const char* name;
    std::function<void(BoostWorld&)> setUp;
    BoostId id;
    bool videoReady;
    CommandStatus expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class BuyBoostRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BuyBoostRefusal, AnswersTheQueryAndARefusedCommandStartsNothing) {
    const RefusalCase& c = GetParam();
    BoostWorld w;
    if (c.setUp)
        c.setUp(w);
    // Counted after the preparation and compared as a difference, so a boost started by setUp is
    // not mistaken for one bought by the command.
    const int before =
        w.manager->BoughtCount(kCoin) + w.manager->BoughtCount(kSpeed) + w.manager->BoughtCount(kSquad);
    EXPECT_EQ(RunCommand(BuyBoostCommand(*w.manager, c.id, c.videoReady)), c.expected);
    const int after =
        w.manager->BoughtCount(kCoin) + w.manager->BoughtCount(kSpeed) + w.manager->BoughtCount(kSquad);
    EXPECT_EQ(after - before, c.expected == CommandStatus::Ok ? 1 : 0);
}

// The first case is the accepted purchase that the refusals are measured against. The others each
// change one thing: the video, a boost that is already running, the id or the level start.
const RefusalCase kRefusals[] = {
    {"DoubleCoinForAVideo", nullptr, kCoin, true, CommandStatus::Ok},
    {"NoVideoReady", nullptr, kCoin, false, CommandStatus::NoVideo},
    {"DoubleCoinRunning", [](BoostWorld& w) { w.manager->BeginBoost(kCoin); }, kCoin, true,
     CommandStatus::InvalidTarget},
    {"DoubleSpeedRunning", [](BoostWorld& w) { w.manager->BeginBoost(kSpeed); }, kSpeed, true,
     CommandStatus::InvalidTarget},
    {"SquadStillOut", [](BoostWorld& w) { w.level.player.SetRemainSquadCount(2); }, kSquad, true,
     CommandStatus::InvalidTarget},
    {"NoSuchBoost", nullptr, static_cast<BoostId>(3), true, CommandStatus::InvalidTarget},
    {"BeforeTheFirstLevelStart",
     [](BoostWorld& w) {
         // Has OnInit but no Actuate, so a purchase is refused even though nothing is running and
         // a video is ready.
         w.manager = std::make_unique<BoostManager>();
         w.manager->OnInit(&w.level);
     },
     kSpeed, true, CommandStatus::InvalidTarget},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BuyBoostRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tc::game
