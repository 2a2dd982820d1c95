/*
 * Holds one craft task as plain data, together with a table that lists its four members for access
 * by field.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// One craft task: icon, name and wood price.
struct DRCraftTaskData {
    int id = 0;
    std::string sprite_name;
    std::string name_display;
    std::int64_t wood_cost = 0;

    // Built on the first call and shared afterwards; a new member must be added here to appear in
    // the table.
    static const FieldTable<DRCraftTaskData>& Fields() {
        static const FieldTable<DRCraftTaskData> table{
            "DRCraftTaskData",
            {TC_FIELD(DRCraftTaskData, id), TC_FIELD(DRCraftTaskData, sprite_name),
             TC_FIELD(DRCraftTaskData, name_display), TC_FIELD(DRCraftTaskData, wood_cost)}};
        return table;
    }
};

} // namespace tc::game
