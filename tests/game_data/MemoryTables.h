/*
 * Serves table text from a map through a TableSource, so that tests need no files on disk.
 */
#pragma once

#include "game/data/TableSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tc::game::testing_support {

// Table files held in memory; remembers which names were asked for.
struct MemoryTables {
    std::map<std::string, std::string, std::less<>> files;
    std::shared_ptr<std::vector<std::string>> requested = std::make_shared<std::vector<std::string>>();

    TableSource Source() const {
        // The source captures this, so the MemoryTables must outlive it and stay in place. A name
        // is recorded before the search, so missing tables are listed too.
        return TableSource([this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
            requested->emplace_back(name);
            auto it = files.find(name);
            if (it == files.end())
                return std::nullopt;
            return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
        });
    }
};

} // namespace tc::game::testing_support
