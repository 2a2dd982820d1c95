/*
 * Drives a DesktopHost directly, with no engine around it: bridge calls go in by name, time goes
 * in through Update, and the callbacks it sends back are collected in a list. Each test builds its
 * own host on a temporary folder that is emptied before and after. Adverts need a warm-up before
 * they can be shown, so the tests step the clock first and then show, wait and close. The last
 * test reads back the analytics the host wrote to that folder.
 */
#include "engine/host/DesktopHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace tc {
namespace {

struct DesktopHostTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tc_desktop_host_test";
    std::vector<std::string> callbacks;

    void SetUp() override {
        // Clears what a run that died before TearDown left behind: analytics are appended, so old
        // lines would come before the ones the test reads.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Attach(DesktopHost& host) {
        host.SetReceiver([this](std::string_view m, std::string_view) { callbacks.emplace_back(m); });
    }
};

TEST_F(DesktopHostTest, RewardVideoPaysOnlyWhenWatchedToTheEnd) {
    DesktopHost host(dir);
    Attach(host);
    EXPECT_FALSE(host.CallBool("internalIsVideoAdsReady")) << "a warm-up comes first";
    host.Update(DesktopHost::kWarmUpSeconds);
    ASSERT_TRUE(host.CallBool("internalIsVideoAdsReady"));

    host.Call("internalShowVideoAds");
    EXPECT_TRUE(host.CurrentOverlay().Visible());
    host.Update(1.f);
    host.CloseOverlay();
    EXPECT_TRUE(callbacks.empty()) << "closing early pays nothing";

    // A whole warm-up passes again before the second show, so the early close can't be what keeps
    // this video from opening.
    host.Update(DesktopHost::kWarmUpSeconds);
    host.Call("internalShowVideoAds");
    host.Update(DesktopHost::kVideoSeconds);
    EXPECT_FALSE(host.CallBool("internalIsVideoAdsReady")) << "not ready while one is showing";
    host.CloseOverlay();
    EXPECT_EQ(callbacks, std::vector<std::string>{"VideoAdsClosedCallBack"});
}

TEST_F(DesktopHostTest, InterstitialCallsBackWhenClosed) {
    DesktopHost host(dir);
    Attach(host);
    host.Update(DesktopHost::kWarmUpSeconds);
    host.Call("internalShowAdsInterstitial");
    EXPECT_EQ(host.CurrentOverlay().kind, DesktopHost::OverlayKind::Interstitial);
    host.CloseOverlay();
    EXPECT_EQ(callbacks, std::vector<std::string>{"InterstitialAdClosedCallBack"});
}

TEST_F(DesktopHostTest, InterstitialEndsByItselfAndVideosAreReadyAgainAfterIt) {
    DesktopHost host(dir);
    Attach(host);
    host.Update(DesktopHost::kWarmUpSeconds);
    host.Call("internalShowAdsInterstitial");
    // Two halves add up to exactly the full length, since halving a float loses nothing; the
    // second step lands on the end, not just short of it.
    host.Update(DesktopHost::kInterstitialSeconds / 2.f);
    EXPECT_TRUE(host.CurrentOverlay().Visible());
    host.Update(DesktopHost::kInterstitialSeconds / 2.f);
    EXPECT_FALSE(host.CurrentOverlay().Visible()) << "nobody closed it";
    EXPECT_EQ(callbacks, std::vector<std::string>{"InterstitialAdClosedCallBack"});
    host.CloseOverlay();
    EXPECT_EQ(callbacks.size(), 1u) << "a second close delivers nothing";
    host.Update(DesktopHost::kWarmUpSeconds);
    EXPECT_TRUE(host.CallBool("internalIsVideoAdsReady"));
    EXPECT_TRUE(host.CallBool("internalIsInterstitialAdsReady"));
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
    {
        // The inner scope destroys the host before its log is opened for reading, so nothing it
        // wrote can still be held back in a buffer.
        DesktopHost host(dir, 2);
        EXPECT_EQ(host.CallInt("internalGetABTestType"), 2);
        host.Call("flurryLogEventMap", {"level_start", "level", "3"});
        host.Call("AFADViewTrackEvent", {"interstitial"});
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    auto a = nlohmann::json::parse(first);
    EXPECT_EQ(a["event"], "level_start");
    EXPECT_EQ(a["param"], "level");
    EXPECT_EQ(a["value"], "3");
    // A call with a single argument has it stored under "value".
    EXPECT_EQ(nlohmann::json::parse(second)["value"], "interstitial");
}

} // namespace
} // namespace tc
