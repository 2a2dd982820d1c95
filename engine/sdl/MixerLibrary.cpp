#include "engine/sdl/MixerLibrary.h"

#include "engine/sdl/DynamicLibrary.h"

namespace tc {

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    static DynamicLibrary library;
    static MixerLibrary functions;
    static const bool bound = [] {
        if (!library.Open("libSDL2_mixer-2.0.so.0"))
            return false;
        bool all = true;
#define TC_MIXER_BIND(name) all = library.Bind(functions.name, "Mix_" #name) && all;
        TC_MIXER_FUNCTIONS(TC_MIXER_BIND)
#undef TC_MIXER_BIND
        return all;
    }();
    if (!bound && error)
        *error = "can't load SDL2_mixer: " + library.Error();
    return bound ? &functions : nullptr;
}

} // namespace tc
