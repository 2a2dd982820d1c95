#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tc {

// The SDL2_mixer functions the audio device calls, bound from libSDL2_mixer when the windowed game
// opens its audio device (the mixer links a dozen decoders that headless runs have no use for).
#define TC_MIXER_FUNCTIONS(X)                                                                                \
    X(OpenAudio)                                                                                             \
    X(CloseAudio)                                                                                            \
    X(AllocateChannels)                                                                                      \
    X(LoadWAV)                                                                                               \
    X(FreeChunk)                                                                                             \
    X(PlayChannel)                                                                                           \
    X(FadeInChannel)                                                                                         \
    X(FadeOutChannel)                                                                                        \
    X(HaltChannel)                                                                                           \
    X(Playing)                                                                                               \
    X(Volume)                                                                                                \
    X(SetPanning)

class MixerLibrary {
public:
    // The bound functions, loading the library on the first call; nullptr with the reason when
    // libSDL2_mixer or one of the functions is missing.
    static const MixerLibrary* Get(std::string* error = nullptr);

#define TC_MIXER_DECLARE(name) decltype(&::Mix_##name) name = nullptr;
    TC_MIXER_FUNCTIONS(TC_MIXER_DECLARE)
#undef TC_MIXER_DECLARE
};

} // namespace tc
