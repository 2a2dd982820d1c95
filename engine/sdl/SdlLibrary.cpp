#include "engine/sdl/SdlLibrary.h"

#include "engine/sdl/DynamicLibrary.h"

namespace tc {

namespace {

// False when the library lacks one of the functions.
bool BindAll(DynamicLibrary& library, SdlLibrary& functions) {
    bool all = true;
#define TC_SDL_BIND(name) all = library.Bind(functions.name, "SDL_" #name) && all;
    TC_SDL_FUNCTIONS(TC_SDL_BIND)
#undef TC_SDL_BIND
    return all;
}

} // namespace

const SdlLibrary* SdlLibrary::Get(std::string* error) {
    return DynamicLibrary::LoadTable<SdlLibrary>("libSDL2-2.0.so.0", "SDL2", error, BindAll);
}

} // namespace tc
