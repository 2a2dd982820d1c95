/*
 * Tracks voices without sound: Play never fails, and Update ends the one-shots, so without Update
 * they count as playing until stopped.
 */
#include "engine/audio/SilentSoundBackend.h"

namespace tc {

int SilentSoundBackend::Play(const SoundVoice& voice) {
    ++m_PlayCount;
    int h = m_Next++;
    m_Voices[h] = voice;
    return h;
}

void SilentSoundBackend::Stop(int handle, float) {
    m_Voices.erase(handle);
}

void SilentSoundBackend::SetVolume(int handle, float volume) {
    if (auto it = m_Voices.find(handle); it != m_Voices.end())
        it->second.volume = volume;
}

bool SilentSoundBackend::IsPlaying(int handle) const {
    return m_Voices.count(handle) > 0;
}

void SilentSoundBackend::Update(float) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();)
        it = it->second.loop ? std::next(it) : m_Voices.erase(it);
}

// The pointer aims into m_Voices and holds until that voice is stopped or ended by Update.
const SoundVoice* SilentSoundBackend::Voice(int handle) const {
    auto it = m_Voices.find(handle);
    return it == m_Voices.end() ? nullptr : &it->second;
}

} // namespace tc
