#pragma once

#include <SDL.h>

#include <string>

namespace tc {

// The SDL2 functions the window and the audio device call, bound from libSDL2 when one of them
// first asks. Headless runs never ask, so they never load SDL (nor X11, Wayland, PulseAudio and
// the rest it links) and start in a fraction of the time.
#define TC_SDL_FUNCTIONS(X)                                                                                  \
    X(InitSubSystem)                                                                                         \
    X(QuitSubSystem)                                                                                         \
    X(WasInit)                                                                                               \
    X(Quit)                                                                                                  \
    X(GetError)                                                                                              \
    X(GL_SetAttribute)                                                                                       \
    X(GL_CreateContext)                                                                                      \
    X(GL_DeleteContext)                                                                                      \
    X(GL_MakeCurrent)                                                                                        \
    X(GL_SetSwapInterval)                                                                                    \
    X(GL_SwapWindow)                                                                                         \
    X(GL_GetDrawableSize)                                                                                    \
    X(CreateWindow)                                                                                          \
    X(DestroyWindow)                                                                                         \
    X(GetWindowSize)                                                                                         \
    X(SetWindowFullscreen)                                                                                   \
    X(GetWindowPosition)                                                                                     \
    X(SetWindowPosition)                                                                                     \
    X(SetWindowSize)                                                                                         \
    X(GetWindowDisplayIndex)                                                                                 \
    X(GetDisplayBounds)                                                                                      \
    X(PollEvent)                                                                                             \
    X(WaitEventTimeout)                                                                                      \
    X(GetKeyName)                                                                                            \
    X(GetCurrentAudioDriver)

class SdlLibrary {
public:
    // The bound functions, loading the library on the first call; nullptr with the reason when
    // libSDL2 or one of the functions is missing (every later call says the same).
    static const SdlLibrary* Get(std::string* error = nullptr);

#define TC_SDL_DECLARE(name) decltype(&::SDL_##name) name = nullptr;
    TC_SDL_FUNCTIONS(TC_SDL_DECLARE)
#undef TC_SDL_DECLARE
};

} // namespace tc
