#pragma once

#include "engine/render/GlShader.h"

#include <filesystem>
#include <string>

namespace tc {

// Keeps linked GL programs as the driver's own binaries in a folder (the profile's), so a later
// start loads them instead of compiling GLSL, the slowest step of the renderer's start. A file is
// only taken for the same sources, driver and version; anything else, or a binary the driver
// refuses, is compiled from source and written anew. Without a folder it only compiles.
class GlProgramCache {
public:
    GlProgramCache() = default;
    explicit GlProgramCache(std::filesystem::path folder);

    // Builds the shader from the cached binary of this name, or from source (then caches it);
    // false with the driver's reason when the sources do not build.
    bool Build(GlShader& shader, const std::string& name, const char* vertexSource,
               const char* fragmentSource, std::string* error);
    // How the last Build got its program.
    bool LastFromCache() const { return m_LastFromCache; }

private:
    std::filesystem::path m_Folder;
    bool m_LastFromCache = false;
};

} // namespace tc
