#pragma once

#include "engine/audio/SoundBackend.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace tc {

class MixerLibrary;
class SdlLibrary;

// The audio device through SDL2_mixer: every voice is a chunk on a mixer channel (music too,
// so a track fading out can overlap the next one fading in). When every channel is busy, a
// newcomer takes the channel of the least important voice (the highest priority number) that is
// not more important than itself. SDL and the mixer are loaded when the device opens.
class SdlMixerSoundBackend : public SoundBackend {
public:
    // Turns a resource path ("Sound/ui_click") into the file to load.
    using Resolver = std::function<std::optional<std::filesystem::path>(std::string_view assetPath)>;

    static constexpr int kChannels = 32;

    explicit SdlMixerSoundBackend(Resolver resolve);
    ~SdlMixerSoundBackend() override;
    SdlMixerSoundBackend(const SdlMixerSoundBackend&) = delete;
    SdlMixerSoundBackend& operator=(const SdlMixerSoundBackend&) = delete;

    // Opens the audio device; false, with the reason logged as a warning, when it can't.
    bool Open();
    bool IsOpen() const { return m_Open; }

    int Play(const SoundVoice& voice) override;
    void Stop(int handle, float fadeOutSeconds) override;
    void SetVolume(int handle, float volume) override;
    void SetSpatial(int handle, const SpatialMix& mix) override;
    bool IsPlaying(int handle) const override;

private:
    struct Voice {
        int channel = -1;
        int priority = 128;
        float volume = 1.f;
        SpatialMix spatial;
    };
    Mix_Chunk* Chunk(const std::string& assetPath);
    int FreeChannelFor(int priority);
    void Apply(const Voice& voice) const;
    // The handle whose voice owns the channel now, or 0.
    int OwnerOf(int channel) const;

    Resolver m_Resolve;
    const SdlLibrary* m_Sdl = nullptr;
    const MixerLibrary* m_Mix = nullptr;
    bool m_Open = false;
    std::map<std::string, Mix_Chunk*, std::less<>> m_Chunks;
    std::map<int, Voice> m_Voices;
    int m_Next = 1;
};

} // namespace tc
