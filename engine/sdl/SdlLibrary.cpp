#include "engine/sdl/SdlLibrary.h"

#include "engine/sdl/DynamicLibrary.h"

namespace tc {

const SdlLibrary* SdlLibrary::Get(std::string* error) {
    static DynamicLibrary library;
    static SdlLibrary functions;
    static const bool bound = [] {
        if (!library.Open("libSDL2-2.0.so.0"))
            return false;
        bool all = true;
#define TC_SDL_BIND(name) all = library.Bind(functions.name, "SDL_" #name) && all;
        TC_SDL_FUNCTIONS(TC_SDL_BIND)
#undef TC_SDL_BIND
        return all;
    }();
    if (!bound && error)
        *error = "can't load SDL2: " + library.Error();
    return bound ? &functions : nullptr;
}

} // namespace tc
