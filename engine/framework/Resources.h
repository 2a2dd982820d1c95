#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class Prefab;

// Maps resource paths ("Trees/Pine01", "Data/UIForm") to files below the asset roots (the
// shipped assets first, then the build's generated assets). A path is refused when it holds
// "..", a backslash, a leading '/', or a character outside [A-Za-z0-9_./ -].
class Resources {
public:
    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots) : m_Roots(std::move(roots)) {}

    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return m_Roots; }
    // The project's own roots: the source assets and the build's generated ones.
    static std::vector<std::filesystem::path> DefaultRoots();

    static bool IsSafePath(std::string_view path);

    // The file for the path with the first extension that exists (extensions include the dot,
    // "" for the path as given). Logs and returns nothing for an unsafe path.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;
    bool Exists(std::string_view path, std::string_view extension) const;

    // File contents, or nothing (a warning names the missing resource unless quiet).
    std::optional<std::string> LoadText(std::string_view path, std::string_view extension,
                                        bool quiet = false) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, std::string_view extension,
                                                       bool quiet = false) const;
    // A ".json" asset parsed; nothing if missing or not valid JSON.
    std::optional<nlohmann::json> LoadJson(std::string_view path, bool quiet = false) const;
    // A ".json" prefab, cached after the first load.
    std::shared_ptr<const Prefab> LoadPrefab(std::string_view path, bool quiet = false) const;
    // Forgets the parsed prefabs nobody else holds any more; those still held (a level preloaded
    // for the next level change) stay, so loading them again costs no parse.
    void ClearCache();

    // Every resource path (without extension) below a folder, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

private:
    std::vector<std::filesystem::path> m_Roots;
    mutable std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_PrefabCache;
};

} // namespace tc
