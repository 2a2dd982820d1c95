#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// Gold prices of one upgrade level step; a value of 0 or less adds no price.
struct PropertyCostData {
    int id = 0;
    std::int64_t speed_cost = 0;
    std::int64_t worker_cost = 0;
    std::int64_t capacity_cost = 0;

    static const FieldTable<PropertyCostData>& Fields() {
        static const FieldTable<PropertyCostData> table{
            "PropertyCostData",
            {TC_FIELD(PropertyCostData, id), TC_FIELD(PropertyCostData, speed_cost),
             TC_FIELD(PropertyCostData, worker_cost), TC_FIELD(PropertyCostData, capacity_cost)}};
        return table;
    }
};

} // namespace tc::game
