/*
 * Turns a bare table name into the raw bytes of a .csv, either through the resource roots or from
 * one plain folder. Both factories only build a lambda for the loader, so nothing is read until
 * Load() is called, and a table that can't be opened comes back as an empty optional.
 */
#include "game/data/TableSource.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <fstream>
#include <iterator>

namespace tc::game {

TableSource TableSource::FromResources(const Resources& resources) {
    return TableSource([&resources](std::string_view fileName) {
        return resources.LoadBytes(std::string("Data/") + std::string(fileName), ".csv", true);
    });
}

TableSource TableSource::FromDirectory(std::filesystem::path directory) {
    return TableSource([directory = std::move(directory)](
                           std::string_view fileName) -> std::optional<std::vector<std::uint8_t>> {
        // The separate test for '/' keeps the lookup in the folder itself, so a name such as
        // "sub/Level" is refused and logged.
        if (!Resources::IsSafePath(fileName) || fileName.find('/') != std::string_view::npos) {
            Log::Error("Refused unsafe table name '{}'.", fileName);
            return std::nullopt;
        }
        std::ifstream in(directory / (std::string(fileName) + ".csv"), std::ios::binary);
        if (!in)
            return std::nullopt;
        // Stream buffer iterators copy the bytes unformatted, so spaces and line ends reach the
        // parser.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    });
}

} // namespace tc::game
