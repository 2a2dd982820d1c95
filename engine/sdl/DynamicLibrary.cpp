/*
 * Opens a shared library through dlopen and looks up its symbols, keeping a failure text for
 * Error().
 */
#include "engine/sdl/DynamicLibrary.h"

#include <dlfcn.h>

namespace tc {

bool DynamicLibrary::Open(const char* fileName) {
    if (m_Handle)
        return true;
    m_Handle = dlopen(fileName, RTLD_NOW | RTLD_GLOBAL);
    if (!m_Handle) {
        const char* why = dlerror();
        // dlerror may return null, which must not be assigned to a string.
        m_Error = why ? why : std::string("can't load ") + fileName;
        return false;
    }
    return true;
}

void* DynamicLibrary::Symbol(const char* name) {
    if (!m_Handle)
        return nullptr;
    void* address = dlsym(m_Handle, name);
    if (!address && m_Error.empty())
        m_Error = std::string("the library has no ") + name;
    return address;
}

} // namespace tc
