// The SDL2_mixer device on SDL's dummy driver (mixes in real time, writes nowhere): real chunks
// from the synthesised assets, channels, priorities and the failure paths.
#include "engine/audio/SdlMixerSoundBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tc;

namespace {

// Each test builds its own device on top of this fixture, which supplies the synthesised sounds
// and short ways to build a resolver and a voice.
class SdlMixerBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver must be in the environment before a device opens. The last argument
        // overwrites an existing value, so the unknown driver name that another test sets does not
        // leak into this one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        resources.SetRoots({TC_GENERATED_ASSETS_DIR});
        ASSERT_TRUE(resources.Exists("Sound/ui_click", ".wav")) << "the build synthesises the sounds";
    }
    // The lambda captures the fixture and searches its resources on each call, so a device must
    // not outlive the fixture. Devices local to a test body are gone before it.
    SdlMixerSoundBackend::Resolver Resolver() {
        return [this](std::string_view path) {
            return resources.Resolve(path, {".wav"});
        };
    }
    static SoundVoice Voice(const char* asset, int priority, bool loop) {
        SoundVoice v;
        v.assetPath = asset;
        v.priority = priority;
        v.loop = loop;
        return v;
    }

    Resources resources;
};

TEST_F(SdlMixerBackend, PlaysStopsAndReportsMissingSoundsOnce) {
    SdlMixerSoundBackend device(Resolver());
    ASSERT_TRUE(device.Open());
    // Looped, because the mixer runs in real time and a one-shot sound could end by itself before
    // the checks.
    const int music = device.Play(Voice("Sound/music_play", 64, true));
    ASSERT_GT(music, 0);
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetVolume(music, 0.f); // muted voices keep playing, silently
    EXPECT_TRUE(device.IsPlaying(music));
    device.Stop(music, 0.f);
    EXPECT_FALSE(device.IsPlaying(music));

    // Both failed plays fall inside this capture: each returns -1, but the second adds no line to
    // the log.
    LogCapture log;
    EXPECT_EQ(device.Play(Voice("Sound/no_such_sound", 64, false)), -1);
    EXPECT_EQ(device.Play(Voice("Sound/no_such_sound", 64, false)), -1);
    EXPECT_EQ(log.Count("Can't find resource 'Sound/no_such_sound.wav'."), 1);
}

TEST_F(SdlMixerBackend, AFullMixerGivesTheLeastImportantVoiceToTheNewcomer) {
    SdlMixerSoundBackend device(Resolver());
    ASSERT_TRUE(device.Open());
    std::vector<int> voices;
    // Fills each channel with a loop. Only index 5 gets 200, so exactly one voice matters less
    // than the coin at 96.
    for (int i = 0; i < SdlMixerSoundBackend::kChannels; ++i)
        voices.push_back(device.Play(Voice("Sound/sfx_count_loop", i == 5 ? 200 : 64, true)));
    for (int v : voices)
        ASSERT_GT(v, 0);
    // Every playing voice matters more than priority 250 (lower numbers matter more): refused.
    EXPECT_EQ(device.Play(Voice("Sound/sfx_coin", 250, false)), -1);
    // Priority 96 takes the one voice at 200.
    const int coin = device.Play(Voice("Sound/sfx_coin", 96, false));
    EXPECT_GT(coin, 0);
    // The old handle reads as stopped although a new voice was let in: a handle names a voice, not
    // a channel.
    EXPECT_FALSE(device.IsPlaying(voices[5]));
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (i != 5) {
            EXPECT_TRUE(device.IsPlaying(voices[i])) << i;
        }
    }
}

TEST_F(SdlMixerBackend, NoDeviceWarnsOnceAndPlaysNothing) {
    // Replaces the dummy driver chosen in SetUp, and has to come before Open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlMixerSoundBackend device(Resolver());
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(device.Play(Voice("Sound/ui_click", 0, false)), -1);
    EXPECT_EQ(log.Count("the game plays on without sound"), 1);
}

} // namespace
