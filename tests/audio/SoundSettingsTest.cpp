// The game's sound layer over the grouped sound: what mute and volume do to playing voices and
// the saved keys, and the warnings of missing rows and bad groups.
#include "engine/app/EngineContext.h"
#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundComponent.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "game/data/DataManager.h"
#include "game/data/MusicId.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include "game/feedback/SoundExtension.h"
#include "game/save/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tc;
using namespace tc::game;

namespace {

// Runs the sound layer on a silent backend, so the tests can read each voice's asset, volume, loop
// and fade directly. The preferences come from the same context, which lets a test compare what is
// heard with what is saved.
class SoundSettings : public ::testing::Test {
protected:
    void SetUp() override {
        context.resources.SetRoots({TC_ASSETS_DIR});
        ASSERT_TRUE(DataManager::LoadData(context.resources, false));
        sound = context.scene.CreateObject("Entry")->AddComponent<SoundComponent>();
        sound->SetBackend(&backend);
        sound->AddGroup("Music", 1);
        sound->AddGroup("Sound", 16);
        sound->AddGroup("UISound", 4);
        // The sound layer is called through static functions, so it is reset here and again in
        // TearDown to keep one test's state out of the next.
        SoundExtension::Reset();
    }
    void TearDown() override {
        SoundExtension::Reset();
        DataManager::Reset();
    }
    // Gives -1 when the play was refused or the backend has no such voice. No real volume is
    // negative, so a lost voice fails a comparison with 0 instead of passing as muted.
    float VolumeOf(std::optional<int> serial) const {
        // Serials and backend handles count up together in this fixture.
        const SoundVoice* voice = serial ? backend.Voice(*serial) : nullptr;
        return voice ? voice->volume : -1.f;
    }

    EngineContext context{tc::TestEngineOptions()};
    SilentSoundBackend backend;
    SoundComponent* sound = nullptr;
};

TEST_F(SoundSettings, MutingTwiceRestoresThePlayingVoicesAndTheSavedFlags) {
    // Set before the music starts, so the first volume check shows that a new voice takes the
    // group's volume. The Sound group is left alone, and the counter plays at its row's 0.6.
    SoundExtension::SetVolume(sound, "Music", 0.3f);
    auto music = SoundExtension::PlayMusic(sound, MusicId::Level);
    auto count =
        SoundExtension::PlaySound(sound, SoundId::NumberCount); // the looping counter, volume 0.6 in its row
    ASSERT_TRUE(music && count);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf(count), 0.6f);
    EXPECT_EQ(backend.Voice(*music)->assetPath, "Sound/music_play");
    EXPECT_TRUE(backend.Voice(*music)->loop);
    EXPECT_FLOAT_EQ(backend.Voice(*music)->fadeInSeconds, SoundExtension::FadeVolumeDuration);

    for (const char* group : {"Music", "Sound"})
        SoundExtension::Mute(sound, group, true);
    // Zero rather than -1 means that the voice still exists in the backend: muting silences it
    // without stopping it, which is why unmuting can bring it back at its old volume.
    EXPECT_EQ(VolumeOf(music), 0.f);
    EXPECT_EQ(VolumeOf(count), 0.f);
    EXPECT_TRUE(PlayerPrefs::GetBool(context.Prefs(), "Sound.MusicMuted"));
    EXPECT_TRUE(PlayerPrefs::GetBool(context.Prefs(), "Sound.SoundMuted"));
    // A voice started while muted is silent from its first sample.
    EXPECT_EQ(VolumeOf(SoundExtension::PlaySound(sound, SoundId::Coin)), 0.f);

    for (const char* group : {"Music", "Sound"})
        SoundExtension::Mute(sound, group, false);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf(count), 0.6f);
    // The default of true makes this strict: a key that was never written would read as muted, so
    // false proves that unmuting saved the flag.
    EXPECT_FALSE(PlayerPrefs::GetBool(context.Prefs(), "Sound.MusicMuted", true));
    EXPECT_FALSE(PlayerPrefs::GetBool(context.Prefs(), "Sound.SoundMuted", true));

    // The row's volume and the group's are multiplied: 0.6 * 0.5 = 0.3. The voice that is already
    // playing takes the new value at once, while the saved key holds the group's 0.5, not the
    // product.
    SoundExtension::SetVolume(sound, "Sound", 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(count), 0.3f);
    EXPECT_FLOAT_EQ(context.Prefs().GetFloat("Sound.SoundVolume", -1.f), 0.5f);
}

// No time is ticked between the calls, so a voice has to count as no longer playing from the
// moment it is replaced or stopped, not when its fade is over.
TEST_F(SoundSettings, TheNextMusicFadesTheLastOneOut) {
    auto first = SoundExtension::PlayMusic(sound, MusicId::Level);
    auto second = SoundExtension::PlayMusic(sound, MusicId::MergeBoard);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(sound->IsPlaying(*first));
    EXPECT_EQ(sound->AssetOf(*second), "Sound/music_merge");
    SoundExtension::StopMusic(sound);
    EXPECT_FALSE(sound->IsPlaying(*second));
}

TEST_F(SoundSettings, MissingRowsAndBadGroupsWarnAndChangeNothing) {
    struct Case {
        std::function<void()> call;
        const char* warning;
    };
    // The casts make ids without a row in the tables; the last two cases pass an empty group name
    // and one that SetUp did not add.
    const Case cases[] = {
        {[this] { SoundExtension::PlayMusic(sound, static_cast<MusicId>(99)); },
         "Can not load music '99' from data table."},
        {[this] { SoundExtension::PlaySound(sound, static_cast<SoundId>(42)); },
         "Can not load sound '42' from data table."},
        {[this] { SoundExtension::PlayUISound(sound, static_cast<UISoundId>(7)); },
         "Can not load UI sound '7' from data table."},
        {[this] { SoundExtension::Mute(sound, "", true); }, "Sound group is invalid."},
        {[this] { SoundExtension::SetVolume(sound, "Voices", 0.2f); }, "Sound group 'Voices' is invalid."},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a warning from an earlier case cannot satisfy a later
        // one.
        LogCapture log;
        const int plays = backend.PlayCount();
        c.call();
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        EXPECT_EQ(backend.PlayCount(), plays) << c.warning;
    }
    // Checked after all the cases: neither the refused mute nor the refused volume left a key
    // behind.
    EXPECT_TRUE(context.Prefs().Dump().empty());
}

} // namespace
