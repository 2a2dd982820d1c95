#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {
class Resources;
}

namespace tc::game {

// Where table files come from: the engine resource "Data/" + name (the game), or a folder of
// ".csv" files (tools and tests).
class TableSource {
public:
    using Loader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view fileName)>;

    explicit TableSource(Loader loader) : m_Loader(std::move(loader)) {}

    // "Data/" + name, ".csv", through the resource roots. The resources must outlive the source.
    static TableSource FromResources(const Resources& resources);
    // name + ".csv" in the folder. Names with a path separator or unsafe characters are refused.
    static TableSource FromDirectory(std::filesystem::path directory);

    // The raw bytes of the table, or nothing when it does not exist.
    std::optional<std::vector<std::uint8_t>> Load(std::string_view fileName) const {
        return m_Loader(fileName);
    }

private:
    Loader m_Loader;
};

} // namespace tc::game
