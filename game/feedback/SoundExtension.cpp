/*
 * Turns data table rows into calls on the sound component and writes the player's mute and volume
 * choices to the preferences. The play methods share one path: find the row by id, fill the play
 * parameters, and start the asset in a fixed group. A missing table, row or component gives an
 * empty result instead of a serial. Music also keeps its serial in a static, which is how the next
 * PlayMusic or StopMusic finds the track to fade out.
 */
#include "game/feedback/SoundExtension.h"

#include "engine/app/EngineContext.h"
#include "engine/audio/SoundComponent.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"

#include <string>

namespace tc::game {

std::optional<int> SoundExtension::s_MusicSerialId;

std::optional<int> SoundExtension::PlayMusic(SoundComponent* sound, MusicId musicId) {
    // Runs before the row is looked up, so an unknown id still ends the current track and leaves
    // no music playing. When the row exists, the old track fades out over the same second in which
    // the new one fades in.
    StopMusic(sound);
    auto* dic = DataManager::DRMusicDic();
    const DRMusic* row = dic ? dic->Find(static_cast<int>(musicId)) : nullptr;
    if (!row) {
        Log::Warning("Can not load music '{}' from data table.", static_cast<int>(musicId));
        return std::nullopt;
    }
    if (!sound)
        return std::nullopt;
    SoundComponent::PlayParams params;
    params.priority = 64;
    params.loop = true;
    params.volumeInGroup = 1.f;
    params.fadeInSeconds = FadeVolumeDuration;
    params.spatialBlend = 0.f;
    // May store an empty result when the component starts nothing; StopMusic then has nothing to
    // stop.
    s_MusicSerialId = sound->PlaySound(AssetUtility::GetSoundAsset(row->asset_name), "Music", params);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(SoundComponent* sound) {
    if (!s_MusicSerialId)
        return;
    if (sound)
        sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Cleared even without a component, so a later call does not try to stop the same serial
    // again.
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(SoundComponent* sound, SoundId soundId,
                                             SceneObject* bindingEntity) {
    auto* dic = DataManager::DRSoundDic();
    const DRSound* row = dic ? dic->Find(static_cast<int>(soundId)) : nullptr;
    if (!row) {
        Log::Warning("Can not load sound '{}' from data table.", static_cast<int>(soundId));
        return std::nullopt;
    }
    if (!sound)
        return std::nullopt;
    SoundComponent::PlayParams params;
    params.priority = row->priority;
    params.loop = row->loop;
    params.volumeInGroup = row->volume;
    // The blend comes from the row here, while music and UI sounds fix it at 0 and are not bound
    // to an object.
    params.spatialBlend = row->spatial_blend;
    return sound->PlaySound(AssetUtility::GetSoundAsset(row->asset_name), "Sound", params, bindingEntity);
}

std::optional<int> SoundExtension::PlayUISound(SoundComponent* sound, UISoundId uiSoundId) {
    auto* dic = DataManager::DRUISoundDic();
    const DRUISound* row = dic ? dic->Find(static_cast<int>(uiSoundId)) : nullptr;
    if (!row) {
        Log::Warning("Can not load UI sound '{}' from data table.", static_cast<int>(uiSoundId));
        return std::nullopt;
    }
    if (!sound)
        return std::nullopt;
    SoundComponent::PlayParams params;
    params.priority = row->priority;
    params.loop = false;
    params.volumeInGroup = row->volume;
    params.spatialBlend = 0.f;
    return sound->PlaySound(AssetUtility::GetSoundAsset(row->asset_name), "UISound", params);
}

namespace {
// Needs a scene with an EngineContext service; the result is used without a null check.
PreferenceStore& PrefsOf(const SoundComponent& sound) {
    return sound.GetScene().Service<EngineContext>()->Prefs();
}
} // namespace

// Guards the two setters, so nothing is changed or saved under a group the component does not
// have. The getters skip it and answer false or 0 without a component, with no warning.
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
    // Applied to the running sound first and then saved under a key built from the group name, so
    // each group keeps its own setting.
    sound->SetMuted(group, mute);
    PlayerPrefs::SetBool(PrefsOf(*sound),
                         Constant::SaveKey::Format(Constant::SaveKey::SoundGroupMuted, group), mute);
}

void SoundExtension::SetVolume(SoundComponent* sound, std::string_view group, float volume) {
    if (!CheckGroup(sound, group))
        return;
    sound->SetVolume(group, volume);
    PrefsOf(*sound).SetFloat(Constant::SaveKey::Format(Constant::SaveKey::SoundGroupVolume, group), volume);
}

} // namespace tc::game
