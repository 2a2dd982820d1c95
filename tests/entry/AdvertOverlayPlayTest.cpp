// The desktop host's advert overlay played end to end: a player finishes the first level, asks
// for the tripled reward and closes the video, in the window (under Xvfb when there is no
// display) and headless, checked by what the screen shows and by what is saved.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

namespace {

using namespace tc::testing;

// Where the controls are (reference pixels, origin bottom left).
constexpr const char* kCollectTriple = "360 310";
constexpr const char* kOverlayClose = "360 490";
// The level-finish form's COLLECT, under the overlay but clear of its close button.
constexpr const char* kCollectUnder = "360 160";

const std::string kClose = "HostOverlay/Panel/Close/Button";
const std::string kCountdown = "HostOverlay/Panel/Countdown";
const std::string kTitle = "HostOverlay/Panel/Title/Label";
const std::string kFinishAmount = "GameFinishForm/Container/Mid/Amount";
const std::string kMenuDiamonds = "MainMenuForm/Background/Top/Diamond/Amount";

long long SavedDiamonds(const std::filesystem::path& profile) {
    std::smatch m;
    std::string dump = Dump(profile);
    return std::regex_search(dump, m, std::regex("\nDiamond\tstring\t([0-9]+)")) ? std::stoll(m[1]) : -1;
}

// The diamonds the menu showed and the level's reward, from the "finished" probe; -1 without it.
std::pair<long long, long long> RewardOnFinish(const GameRun& run) {
    auto finished = ProbeView::Of(run.output, "finished");
    if (!finished.Found())
        return {-1, -1};
    return {std::stoll(finished.TextOf(kMenuDiamonds)), std::stoll(finished.TextOf(kFinishAmount))};
}

// In the window: the overlay covers the finished level, a tap on the COLLECT button under it does
// nothing, the countdown runs out, and closing it then pays three times the level's diamonds.
TEST(AdvertOverlayPlay, InTheWindowTheWatchedVideoTriplesTheLevelReward) {
    std::string prefix = WindowedPrefix();
    if (prefix == "-")
        GTEST_SKIP() << "no display and no xvfb-run (scripts/install-deps.sh installs it)";
    auto profile = FreshProfile("tc_advert_overlay_window");
    auto shot = profile / "overlay.png";
    std::string timeline = std::string() + "await GameFinishForm/Container/Get/Button\n" +
                           "+20 probe finished\n" + "+21 click " + kCollectTriple + "\n" + "await " + kClose +
                           "\n" + "+5 probe shown\n" + "+10 click " + kCollectUnder + "\n" +
                           "+30 probe under\n" + "+200 probe ready\n" + "+200 screenshot " + shot.string() +
                           "\n" + "+201 click " + kOverlayClose + "\n" + "await !HostOverlay\n" +
                           "+180 probe paid\n" + "+181 quit\n";
    // The GL driver's allocations at exit are not the game's.
    GameRun run = RunTool("env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 " + prefix + TC_GAME_BINARY +
                          " --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;

    auto [before, reward] = RewardOnFinish(run);
    ASSERT_GT(reward, 0) << run.output;

    auto shown = ProbeView::Of(run.output, "shown");
    EXPECT_EQ(shown.TextOf(kTitle), "REWARD VIDEO");
    EXPECT_EQ(shown.TextOf(kCountdown), "Reward in 3");
    EXPECT_TRUE(shown.Shows("GameFinishForm")) << "the overlay covers the form, which stays";

    auto under = ProbeView::Of(run.output, "under");
    EXPECT_TRUE(under.Shows(kClose)) << "a tap beside the close button leaves the overlay up";
    EXPECT_TRUE(under.Shows("GameFinishForm/Container/Get/Button")) << "the form under it got no tap";

    EXPECT_EQ(ProbeView::Of(run.output, "ready").TextOf(kCountdown), "Reward earned!");
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0) << "the overlay was drawn and saved";

    auto paid = ProbeView::Of(run.output, "paid");
    ASSERT_TRUE(paid.Found()) << run.output;
    EXPECT_FALSE(paid.Shows("GameFinishForm")) << "the reward closes the form";
    EXPECT_EQ(SavedDiamonds(profile), before + 3 * reward) << run.output;
    std::filesystem::remove_all(profile);
}

// Headless on the desktop host: the back key closes the video early and pays nothing (it is not
// the finish form's back key, which would collect); the next video can be asked for after the
// host's warm-up and pays when watched to the end.
TEST(AdvertOverlayPlay, TheBackKeyClosesTheVideoEarlyForNothingAndTheNextVideoPays) {
    auto profile = FreshProfile("tc_advert_overlay_headless");
    std::string timeline = std::string() + "await GameFinishForm/Container/Get/Button\n" +
                           "+20 probe finished\n" + "+21 click " + kCollectTriple + "\n" + "await " + kClose +
                           "\n" + "+30 back\n" + "await !HostOverlay\n" + "+5 probe early\n" + "+150 click " +
                           kCollectTriple + "\n" + "await " + kClose + "\n" + "+200 click " + kOverlayClose +
                           "\n" + "await !HostOverlay\n" + "+180 probe paid\n" + "+181 quit\n";
    GameRun run = RunGame("--headless --no-bot --host desktop --seconds 400 --profile " + profile.string() +
                          " --timeline " + WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;

    auto [before, reward] = RewardOnFinish(run);
    ASSERT_GT(reward, 0) << run.output;

    auto early = ProbeView::Of(run.output, "early");
    EXPECT_TRUE(early.Shows("GameFinishForm/Container/Get/Button")) << "nothing collected, the form waits";
    EXPECT_EQ(early.TextOf(kMenuDiamonds), std::to_string(before));
    EXPECT_NE(run.output.find("reward video closed early, no reward"), std::string::npos);

    EXPECT_FALSE(ProbeView::Of(run.output, "paid").Shows("GameFinishForm"));
    EXPECT_EQ(SavedDiamonds(profile), before + 3 * reward) << run.output;
    std::filesystem::remove_all(profile);
}

} // namespace
