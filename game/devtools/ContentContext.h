#pragma once

#include "game/data/DefaultConfig.h"
#include "game/data/LevelData.h"
#include "game/data/TableSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tc {
class Resources;
}

namespace tc::game {

// Everything a content check may look at, loaded once before the checks run: the resource roots,
// the tables (also in the data manager, loaded with the A/B test off), the A/B price lists, the
// configuration asset and every level asset by global level index.
struct ContentContext {
    const Resources& resources;
    TableSource tables;
    bool tablesLoaded = false;
    std::optional<DefaultConfig> defaultConfig;
    std::vector<std::int64_t> abCountCosts, abSpeedCosts, abCapacityCosts;
    std::vector<std::optional<LevelData>> levels;

    // Loads the data manager and the rest from the resource roots (its "Data/" folder).
    static ContentContext Load(const Resources& resources);
};

} // namespace tc::game
