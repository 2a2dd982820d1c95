#pragma once

#include <string_view>

namespace tc {
class SoundComponent;
class PreferenceStore;
} // namespace tc

namespace tc::game {

// The game's layer over the framework's grouped sound: sound rows by id, one music track with
// fades, and the saved mute and volume settings of the three groups.
class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;

    // Where the mute and volume settings are written.
    static void SetPreferenceStore(PreferenceStore* prefs) { s_Prefs = prefs; }

    static bool IsMuted(SoundComponent* sound, std::string_view group);
    static float GetVolume(SoundComponent* sound, std::string_view group);
    static void Mute(SoundComponent* sound, std::string_view group, bool mute);
    static void SetVolume(SoundComponent* sound, std::string_view group, float volume);

private:
    static bool CheckGroup(SoundComponent* sound, std::string_view group);
    static PreferenceStore* s_Prefs;
};

} // namespace tc::game
