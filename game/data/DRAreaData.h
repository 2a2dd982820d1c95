#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A craft area: name, reward, scene under "Area/" and its range of task ids.
struct DRAreaData {
    int id = 0;
    std::string display_name;
    std::int64_t diamond_reward = 0;
    std::string asset_name;
    int task_start_index = 0;
    int task_count = 0;

    static const FieldTable<DRAreaData>& Fields() {
        static const FieldTable<DRAreaData> table{
            "DRAreaData",
            {TC_FIELD(DRAreaData, id), TC_FIELD(DRAreaData, display_name),
             TC_FIELD(DRAreaData, diamond_reward), TC_FIELD(DRAreaData, asset_name),
             TC_FIELD(DRAreaData, task_start_index), TC_FIELD(DRAreaData, task_count)}};
        return table;
    }
};

} // namespace tc::game
