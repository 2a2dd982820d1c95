#include "engine/sdl/MixerLibrary.h"

#include "engine/sdl/DynamicLibrary.h"

namespace tc {

namespace {

// False when the library lacks one of the functions.
bool BindAll(DynamicLibrary& library, MixerLibrary& functions) {
    bool all = true;
#define TC_MIXER_BIND(name) all = library.Bind(functions.name, "Mix_" #name) && all;
    TC_MIXER_FUNCTIONS(TC_MIXER_BIND)
#undef TC_MIXER_BIND
    return all;
}

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    return DynamicLibrary::LoadTable<MixerLibrary>("libSDL2_mixer-2.0.so.0", "SDL2_mixer", error, BindAll);
}

} // namespace tc
