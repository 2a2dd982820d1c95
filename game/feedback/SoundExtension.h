#pragma once

#include "game/data/MusicId.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include <optional>
#include <string_view>

namespace tc {
class SceneObject;
class SoundComponent;
} // namespace tc

namespace tc::game {

// The game's layer over the framework's grouped sound: sound rows by id, one music track with
// fades, and the saved mute and volume settings of the three groups (in the preference store of
// the sound component's game).
class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;

    // Stops the current music and plays the music row; returns its serial.
    static std::optional<int> PlayMusic(SoundComponent* sound, MusicId musicId);
    static void StopMusic(SoundComponent* sound);
    // Plays a sound row in the "Sound" group, attached to the object when one is given.
    static std::optional<int> PlaySound(SoundComponent* sound, SoundId soundId,
                                        SceneObject* bindingEntity = nullptr);
    // Plays a UI sound row in the "UISound" group.
    static std::optional<int> PlayUISound(SoundComponent* sound, UISoundId uiSoundId);

    static bool IsMuted(SoundComponent* sound, std::string_view group);
    static float GetVolume(SoundComponent* sound, std::string_view group);
    static void Mute(SoundComponent* sound, std::string_view group, bool mute);
    static void SetVolume(SoundComponent* sound, std::string_view group, float volume);

    // Forgets the music serial (a new main scene in tests).
    static void Reset() { s_MusicSerialId.reset(); }

private:
    static bool CheckGroup(SoundComponent* sound, std::string_view group);
    static std::optional<int> s_MusicSerialId;
};

} // namespace tc::game
