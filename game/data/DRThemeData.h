/*
 * Holds one row of the theme table, the list that lets the reader match column names to members,
 * and the level count derived from the row's range. DataManager keeps the rows as a list in file
 * order, not keyed by id.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// One theme: upgrade caps, idle income, price, level range and look.
struct DRThemeData {
    int id = 0;
    int max_speed_level = 0;
    int max_count_level = 0;
    int max_capacity_level = 0;
    // The member's type picks the parser: std::int64_t goes through the 64-bit one, int through
    // the 32-bit one.
    std::int64_t average_incomes = 0;
    std::int64_t unlock_price = 0;
    // A start of 4 and an end of 9 give 9 - 4 + 1 = 6 levels.
    int level_start_index = 0;
    int level_end_index = 0;
    std::string theme_directory;
    std::string sprite_name;
    std::string circle_sprite_name;
    int upgrade_cost_multiplier = 0;
    std::string truck_asset_name;
    std::string map_part_img_name;

    // Number of levels in the theme, both ends of the range included.
    int TotalLevelCount() const { return level_end_index - level_start_index + 1; }

    static const FieldTable<DRThemeData>& Fields() {
        static const FieldTable<DRThemeData> table{
            "DRThemeData",
            {TC_FIELD(DRThemeData, id), TC_FIELD(DRThemeData, max_speed_level),
             TC_FIELD(DRThemeData, max_count_level), TC_FIELD(DRThemeData, max_capacity_level),
             TC_FIELD(DRThemeData, average_incomes), TC_FIELD(DRThemeData, unlock_price),
             TC_FIELD(DRThemeData, level_start_index), TC_FIELD(DRThemeData, level_end_index),
             TC_FIELD(DRThemeData, theme_directory), TC_FIELD(DRThemeData, sprite_name),
             TC_FIELD(DRThemeData, circle_sprite_name), TC_FIELD(DRThemeData, upgrade_cost_multiplier),
             TC_FIELD(DRThemeData, truck_asset_name), TC_FIELD(DRThemeData, map_part_img_name)}};
        return table;
    }
};

} // namespace tc::game
