#include "engine/render/GlProgramCache.h"

#include "engine/core/Log.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace tc {

namespace {

constexpr std::array<char, 8> kMagic = {'T', 'C', 'G', 'L', 'P', 'R', 'G', '1'};
// Far above any program of ours; a bigger file is not one of ours.
constexpr std::uint32_t kMaxBinaryBytes = 16u << 20;

struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint64_t key = 0;
    std::uint32_t format = 0;
    std::uint32_t length = 0;
};

void Mix(std::uint64_t& hash, const char* text) {
    // FNV-1a, with the terminating zero so "ab" + "c" differs from "a" + "bc".
    for (const char* p = text ? text : "";; ++p) {
        hash = (hash ^ std::uint8_t(*p)) * 1099511628211ull;
        if (!*p)
            break;
    }
}

// The sources and the driver that built them: a binary is only good for the same of both.
std::uint64_t Key(const char* vertexSource, const char* fragmentSource) {
    std::uint64_t hash = 14695981039346656037ull;
    Mix(hash, vertexSource);
    Mix(hash, fragmentSource);
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        Mix(hash, reinterpret_cast<const char*>(glGetString(what)));
    return hash;
}

} // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

bool GlProgramCache::Build(GlShader& shader, const std::string& name, const char* vertexSource,
                           const char* fragmentSource, std::string* error) {
    m_LastFromCache = false;
    if (m_Folder.empty())
        return shader.Build(vertexSource, fragmentSource, error);
    const std::uint64_t key = Key(vertexSource, fragmentSource);
    const std::filesystem::path file = m_Folder / (name + ".bin");
    if (std::ifstream in{file, std::ios::binary}) {
        Header header;
        in.read(reinterpret_cast<char*>(&header), sizeof header);
        if (in && header.magic == kMagic && header.key == key && header.length > 0 &&
            header.length <= kMaxBinaryBytes) {
            std::vector<char> binary(header.length);
            in.read(binary.data(), std::streamsize(binary.size()));
            if (in && shader.Load(header.format, binary.data(), GLsizei(binary.size()))) {
                m_LastFromCache = true;
                return true;
            }
        }
    }
    // Built without the binary-retrievable hint: Mesa passes its own shader cache by for such a
    // program, which made a first start compile everything from scratch; it gives the binary anyway.
    if (!shader.Build(vertexSource, fragmentSource, error))
        return false;
    GLenum format = 0;
    std::vector<std::uint8_t> binary = shader.Binary(format);
    if (binary.empty() || binary.size() > kMaxBinaryBytes)
        return true;
    // Written aside and renamed, so a second game or a crash never leaves half a file.
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out{part, std::ios::binary | std::ios::trunc};
        Header header{kMagic, key, std::uint32_t(format), std::uint32_t(binary.size())};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(binary.data()), std::streamsize(binary.size()));
        if (!out)
            ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec)
        std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        Log::Info("The compiled shader '{}' is not kept for the next start: {}", name, file.string());
    }
    return true;
}

} // namespace tc
