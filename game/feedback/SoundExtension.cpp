#include "game/feedback/SoundExtension.h"

#include "engine/audio/SoundComponent.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace tc::game {

PreferenceStore* SoundExtension::s_Prefs = nullptr;

bool SoundExtension::CheckGroup(SoundComponent* sound, std::string_view group) {
    if (group.empty()) {
        Log::Warning("Sound group is invalid.");
        return false;
    }
    if (!sound || !sound->HasGroup(group)) {
        Log::Warning("Sound group '{}' is invalid.", group);
        return false;
    }
    return true;
}

bool SoundExtension::IsMuted(SoundComponent* sound, std::string_view group) {
    return sound && sound->IsMuted(group);
}

float SoundExtension::GetVolume(SoundComponent* sound, std::string_view group) {
    return sound ? sound->GetVolume(group) : 0.f;
}

void SoundExtension::Mute(SoundComponent* sound, std::string_view group, bool mute) {
    if (!CheckGroup(sound, group))
        return;
    sound->SetMuted(group, mute);
    if (s_Prefs)
        s_Prefs->SetInt("Sound." + std::string(group) + "Muted", mute ? 1 : 0);
}

void SoundExtension::SetVolume(SoundComponent* sound, std::string_view group, float volume) {
    if (!CheckGroup(sound, group))
        return;
    sound->SetVolume(group, volume);
    if (s_Prefs)
        s_Prefs->SetFloat("Sound." + std::string(group) + "Volume", volume);
}

} // namespace tc::game
