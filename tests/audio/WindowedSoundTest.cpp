// The windowed game under Xvfb with SDL's file-writing audio driver: a click on a button and a
// stretch of play reach the speakers, and the saved mute keys silence all of it.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tc::testing;

// Back opens the quit dialog (a click sound), "no" closes it, then the level plays on: music,
// logs delivered to the truck, coins.
constexpr const char* kTimeline = R"(await MainMenuForm/EventBlock
await !MainMenuForm/EventBlock
+30 back
await QuitForm/Dialog/No
+40 click 220 490
await !QuitForm
+420 quit
)";

struct Loudness {
    std::size_t samples = 0;
    double peak = 0.0;
    double rms = 0.0;
};

// The disk driver writes signed 16-bit samples as the mixer makes them.
Loudness Measure(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Loudness l;
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto raw = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                   (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        const double v = raw / 32768.0;
        l.peak = std::max(l.peak, std::abs(v));
        sum += v * v;
        ++l.samples;
    }
    l.rms = l.samples ? std::sqrt(sum / static_cast<double>(l.samples)) : 0.0;
    return l;
}

class WindowedSound : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunTool("command -v xvfb-run").exitCode != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Plays the timeline in a window and returns what reached the audio device.
    Loudness Play(const std::filesystem::path& profile, std::string* log) {
        const auto timeline = WriteTimeline(profile, kTimeline);
        const auto audio = profile / "audio.raw";
        GameRun run = RunTool(
            "env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
            audio.string() + " timeout 300 xvfb-run -a -s '-screen 0 720x1280x24' " + TC_GAME_BINARY +
            " --profile " + profile.string() + " --timeline " + timeline.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("still waits"), std::string::npos) << run.output;
        std::ifstream file(profile / "timbercrew.log");
        log->assign((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return Measure(audio);
    }
};

TEST_F(WindowedSound, AClickAndALevelAreHeardAndTheMuteKeysSilenceThem) {
    std::string log;
    const auto loud = Play(FreshProfile("tc_windowed_sound"), &log);
    EXPECT_NE(log.find("Audio device open: disk"), std::string::npos) << log;
    EXPECT_EQ(log.find("Can't find resource 'Sound/"), std::string::npos) << log;
    ASSERT_GT(loud.samples, 44100u * 2) << "at least a second of stereo audio";
    EXPECT_GT(loud.peak, 0.2);  // effects above the music
    EXPECT_GT(loud.rms, 0.005); // the music under them all along

    const auto muted = FreshProfile("tc_windowed_sound_muted");
    for (const char* key : {"Sound.MusicMuted", "Sound.SoundMuted", "Sound.UISoundMuted"}) {
        GameRun set = RunTool(Tools() + " save set --profile " + muted.string() + " " + key + " int 1");
        ASSERT_EQ(set.exitCode, 0) << set.output;
    }
    const auto silent = Play(muted, &log);
    ASSERT_GT(silent.samples, 44100u * 2);
    EXPECT_EQ(silent.peak, 0.0);
}

} // namespace
