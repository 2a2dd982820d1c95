#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// One level: rewards, extra tree hit points and its level and navigation assets.
// id / 1000 - 1 is the theme index.
struct DRLevelData {
    int id = 0;
    std::int64_t gold_reward = 0;
    std::int64_t diamond_reward = 0;
    std::int64_t boss_reward = 0;
    int extra_tree_hp = 0;
    std::string level_config_name;
    std::string path_asset;
    std::int64_t first_wood_reward = 0;
    std::int64_t repeate_wood_reward = 0;

    static const FieldTable<DRLevelData>& Fields() {
        static const FieldTable<DRLevelData> table{
            "DRLevelData",
            {TC_FIELD(DRLevelData, id), TC_FIELD(DRLevelData, gold_reward),
             TC_FIELD(DRLevelData, diamond_reward), TC_FIELD(DRLevelData, boss_reward),
             TC_FIELD(DRLevelData, extra_tree_hp), TC_FIELD(DRLevelData, level_config_name),
             TC_FIELD(DRLevelData, path_asset), TC_FIELD(DRLevelData, first_wood_reward),
             TC_FIELD(DRLevelData, repeate_wood_reward)}};
        return table;
    }
};

} // namespace tc::game
