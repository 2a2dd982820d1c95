#pragma once

#include "engine/audio/SoundBackend.h"

#include <map>

namespace tc {

// Plays nothing; a looping voice "plays" until stopped, a one-shot ends at the next update.
class SilentSoundBackend : public SoundBackend {
public:
    int Play(const SoundVoice& voice) override;
    void Stop(int handle, float fadeOutSeconds) override;
    void SetVolume(int handle, float volume) override;
    bool IsPlaying(int handle) const override;
    void Update(float realDeltaTime) override;

    int PlayCount() const { return m_PlayCount; }
    const SoundVoice* Voice(int handle) const;

private:
    std::map<int, SoundVoice> m_Voices;
    int m_Next = 1;
    int m_PlayCount = 0;
};

} // namespace tc
