/*
 * Plays each voice as an SDL2_mixer chunk on one of kChannels channels. Open must succeed first:
 * until then Play returns -1, so m_Voices stays empty and the other calls return before they touch
 * the library pointers. Play gets the chunk, picks a channel, sets its level and panning, starts
 * it and records the voice under a new handle, which the later calls look up. An entry can outlive
 * its sound: a one-shot that ends by itself stays in m_Voices until its channel is reused or Stop
 * is called.
 */
#include "engine/audio/SdlMixerSoundBackend.h"

#include "engine/core/Log.h"
#include "engine/sdl/MixerLibrary.h"
#include "engine/sdl/SdlLibrary.h"

#include <algorithm>
#include <cmath>

namespace tc {

namespace {

// Rounds to the nearest millisecond, so 0.25 s gives 250; a negative time gives 0.
int Milliseconds(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * 1000.f)));
}

} // namespace

SdlMixerSoundBackend::SdlMixerSoundBackend(Resolver resolve) : m_Resolve(std::move(resolve)) {}

SdlMixerSoundBackend::~SdlMixerSoundBackend() {
    if (!m_Open)
        return;
    // Channels stop first (-1 means all of them), since a playing channel still reads its chunk;
    // the chunks go before the mixer closes.
    m_Mix->HaltChannel(-1);
    for (auto& [path, chunk] : m_Chunks)
        if (chunk)
            m_Mix->FreeChunk(chunk);
    m_Mix->CloseAudio();
    m_Sdl->QuitSubSystem(SDL_INIT_AUDIO);
    // The last subsystem out also releases what SDL keeps for all of them (its D-Bus link).
    if (m_Sdl->WasInit(SDL_INIT_EVERYTHING) == 0)
        m_Sdl->Quit();
}

bool SdlMixerSoundBackend::Open() {
    // SDL counts subsystem starts, so a second InitSubSystem here would need a second quit.
    if (m_Open)
        return true;
    std::string error;
    m_Sdl = SdlLibrary::Get(&error);
    m_Mix = m_Sdl ? MixerLibrary::Get(&error) : nullptr;
    if (!m_Mix) {
        Log::Warning("No audio device ({}); the game plays on without sound.", error);
        return false;
    }
    if (m_Sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio device ({}); the game plays on without sound.", m_Sdl->GetError());
        return false;
    }
    if (m_Mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("Can't open the audio device ({}); the game plays on without sound.", m_Sdl->GetError());
        // Undoes the start above, because the destructor does nothing while m_Open is false.
        m_Sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_Mix->AllocateChannels(kChannels);
    m_Open = true;
    const char* driver = m_Sdl->GetCurrentAudioDriver();
    Log::Info("Audio device open: {}", driver ? driver : "?");
    return true;
}

Mix_Chunk* SdlMixerSoundBackend::Chunk(const std::string& assetPath) {
    if (auto it = m_Chunks.find(assetPath); it != m_Chunks.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    auto file = m_Resolve ? m_Resolve(assetPath) : std::nullopt;
    if (!file)
        Log::Warning("Can't find resource '{}.wav'.", assetPath);
    else if (!(chunk = m_Mix->LoadWAV(file->string().c_str())))
        Log::Warning("Can't load sound '{}': {}", file->string(), m_Sdl->GetError());
    // A missing sound is remembered too, so it is reported once, not at every play.
    m_Chunks.emplace(assetPath, chunk);
    return chunk;
}

int SdlMixerSoundBackend::OwnerOf(int channel) const {
    for (auto& [handle, voice] : m_Voices)
        if (voice.channel == channel)
            return handle;
    return 0;
}

int SdlMixerSoundBackend::FreeChannelFor(int priority) {
    for (int c = 0; c < kChannels; ++c)
        if (!m_Mix->Playing(c))
            return c;
    // Handles start at 1, so 0 means none found. With voices at 50, 128 and 200, a newcomer at 100
    // takes the channel of 200, and one at 210 gets -1. Among equal priorities the newest handle
    // loses, as the map runs in handle order and >= lets later ones win.
    int weakest = 0;
    for (auto& [handle, voice] : m_Voices)
        if (m_Mix->Playing(voice.channel) && voice.priority >= priority &&
            (!weakest || voice.priority >= m_Voices[weakest].priority))
            weakest = handle;
    if (!weakest)
        return -1;
    const int channel = m_Voices[weakest].channel;
    m_Mix->HaltChannel(channel);
    m_Voices.erase(weakest);
    return channel;
}

void SdlMixerSoundBackend::Apply(const Voice& voice) const {
    // Volume 0.5 with gain 0.5 gives 32 of the mixer's 128.
    const int volume = std::clamp(
        static_cast<int>(std::lround(voice.volume * voice.spatial.gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
    m_Mix->Volume(voice.channel, volume);
    const auto left = static_cast<Uint8>(std::lround(voice.spatial.Left() * 255.f));
    const auto right = static_cast<Uint8>(std::lround(voice.spatial.Right() * 255.f));
    m_Mix->SetPanning(voice.channel, left, right);
}

int SdlMixerSoundBackend::Play(const SoundVoice& voice) {
    if (!m_Open)
        return -1;
    Mix_Chunk* chunk = Chunk(voice.assetPath);
    if (!chunk)
        return -1;
    const int channel = FreeChannelFor(voice.priority);
    if (channel < 0)
        return -1;
    // A channel left by a forgotten voice (its fade ended) must not keep that voice's handle.
    if (int stale = OwnerOf(channel))
        m_Voices.erase(stale);
    Voice v{channel, voice.priority, voice.volume, voice.spatial};
    Apply(v);
    // The mixer counts repeats after the first play: 0 plays once, -1 repeats without end.
    const int loops = voice.loop ? -1 : 0;
    const int played = voice.fadeInSeconds > 0.f
                           ? m_Mix->FadeInChannel(channel, chunk, loops, Milliseconds(voice.fadeInSeconds))
                           : m_Mix->PlayChannel(channel, chunk, loops);
    if (played < 0) {
        Log::Warning("Can't play '{}': {}", voice.assetPath, m_Sdl->GetError());
        return -1;
    }
    const int handle = m_Next++;
    m_Voices[handle] = v;
    return handle;
}

void SdlMixerSoundBackend::Stop(int handle, float fadeOutSeconds) {
    auto it = m_Voices.find(handle);
    if (it == m_Voices.end())
        return;
    if (fadeOutSeconds > 0.f)
        m_Mix->FadeOutChannel(it->second.channel, Milliseconds(fadeOutSeconds));
    else
        m_Mix->HaltChannel(it->second.channel);
    // The voice is forgotten at once even while it fades: IsPlaying turns false, and its channel
    // stays busy but can't be taken by FreeChannelFor until the fade ends.
    m_Voices.erase(it);
}

void SdlMixerSoundBackend::SetVolume(int handle, float volume) {
    if (auto it = m_Voices.find(handle); it != m_Voices.end()) {
        // Kept in the voice so that a later SetSpatial computes the level from it.
        it->second.volume = volume;
        Apply(it->second);
    }
}

void SdlMixerSoundBackend::SetSpatial(int handle, const SpatialMix& mix) {
    if (auto it = m_Voices.find(handle); it != m_Voices.end()) {
        it->second.spatial = mix;
        Apply(it->second);
    }
}

bool SdlMixerSoundBackend::IsPlaying(int handle) const {
    auto it = m_Voices.find(handle);
    return it != m_Voices.end() && m_Mix->Playing(it->second.channel);
}

} // namespace tc
