/*
 * Turns resource paths into files and loads them as text, bytes, JSON or prefabs. The loaders
 * build on LoadText, which finds its file through Resolve, and Resolve checks the path with
 * IsSafePath before it searches the roots in order. Only prefabs are cached, and failures come
 * back as an empty result with a log line rather than an exception from the parser.
 */
#include "engine/framework/Resources.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace tc {

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    m_Roots = std::move(roots);
    // A cached path could resolve to a different file under the new roots.
    m_PrefabCache.clear();
}

std::vector<std::filesystem::path> Resources::DefaultRoots() {
    std::vector<std::filesystem::path> roots;
    // Placed first because Resolve takes the first match, so files here override those in the
    // built-in roots; a variable set to nothing is ignored.
    if (const char* env = std::getenv("TC_ASSETS_DIR"); env && *env)
        roots.emplace_back(env);
#ifdef TC_ASSETS_DIR
    roots.emplace_back(TC_ASSETS_DIR);
#endif
#ifdef TC_GENERATED_ASSETS_DIR
    roots.emplace_back(TC_GENERATED_ASSETS_DIR);
#endif
    return roots;
}

bool Resources::IsSafePath(std::string_view path) {
    // Two dots are refused anywhere, not just as a whole path segment, so "a..b" fails as well.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
        return false;
    for (char c : path) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '/' || c == ' ' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<std::filesystem::path>
Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    if (!IsSafePath(path)) {
        Log::Error("Refused unsafe resource path '{}'.", path);
        return std::nullopt;
    }
    // Roots are the outer loop, so root order outranks extension order: with {".png", ".jpg"}, a
    // .jpg in the first root wins over a .png in the second.
    for (auto& root : m_Roots)
        for (auto ext : extensions) {
            std::filesystem::path file = root / (std::string(path) + std::string(ext));
            // With an error code, a failed file check counts as not found instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                return file;
        }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
    // Checking first avoids the error that Resolve would log for a refused path.
    return IsSafePath(path) && Resolve(path, {extension}).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension,
                                               bool quiet) const {
    auto file = Resolve(path, {extension});
    if (!file) {
        // Resolve has already logged a refused path, so only a missing file is reported here.
        // Quiet silences this warning alone; read errors are still logged.
        if (!quiet && IsSafePath(path))
            Log::Warning("Can't find resource '{}{}'.", path, extension);
        return std::nullopt;
    }
    // Binary mode keeps the bytes unchanged, which LoadBytes relies on.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Can't read resource '{}'.", file->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              std::string_view extension, bool quiet) const {
    auto text = LoadText(path, extension, quiet);
    if (!text)
        return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, bool quiet) const {
    auto text = LoadText(path, ".json", quiet);
    if (!text)
        return std::nullopt;
    // The last argument turns exceptions off, so bad input yields a discarded value to test for.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Resource '{}.json' is not valid JSON.", path);
        return std::nullopt;
    }
    return json;
}

void Resources::ClearCache() {
    // A count of 1 means the cache is the only holder.
    std::erase_if(m_PrefabCache, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view path, bool quiet) const {
    if (auto it = m_PrefabCache.find(path); it != m_PrefabCache.end())
        return it->second;
    auto text = LoadText(path, ".json", quiet);
    if (!text)
        return nullptr;
    auto prefab = Prefab::Parse(std::string(path), *text);
    // Only a successful parse is cached, so a missing or broken prefab is tried again on the next
    // call.
    if (prefab)
        m_PrefabCache.emplace(std::string(path), prefab);
    return prefab;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    // The set sorts the paths and merges a resource that exists under several roots into one
    // entry.
    std::set<std::string> found;
    if (!folder.empty() && !IsSafePath(folder))
        return {};
    for (auto& root : m_Roots) {
        std::filesystem::path dir = root / std::string(folder);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension)
                continue;
            // Relative to the root, not to the folder, so a result can be passed back to the
            // loaders: folder "Data" with Data/UI/Main.json gives "Data/UI/Main".
            auto rel = std::filesystem::relative(entry.path(), root, ec).replace_extension();
            found.insert(rel.generic_string());
        }
    }
    return {found.begin(), found.end()};
}

} // namespace tc
