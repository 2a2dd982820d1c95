/*
 * Describes one row of the character table, together with the field list that lets the generic
 * reader match column names to members. DataManager keys these rows by id and also sorts them by
 * display_order to get the character levels.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// One character level (or the squad row 30000): shop price, base stats, bar values and look.
struct DRFeller {
    int id = 0;
    std::int64_t diamond_price = 0;
    std::string sprite_name;
    float speed = 0.0f;
    int workers = 0;
    int capacity = 0;
    float damage = 0.0f;
    int speed_display = 0;
    int workers_display = 0;
    int capacity_display = 0;
    int damage_display = 0;
    int idle_anim_index = 0;
    int display_order = 0;

    static const FieldTable<DRFeller>& Fields() {
        // A member left out of this list is not filled from the table and keeps its initial value.
        static const FieldTable<DRFeller> table{
            "DRFeller",
            {TC_FIELD(DRFeller, id), TC_FIELD(DRFeller, diamond_price), TC_FIELD(DRFeller, sprite_name),
             TC_FIELD(DRFeller, speed), TC_FIELD(DRFeller, workers), TC_FIELD(DRFeller, capacity),
             TC_FIELD(DRFeller, damage), TC_FIELD(DRFeller, speed_display),
             TC_FIELD(DRFeller, workers_display), TC_FIELD(DRFeller, capacity_display),
             TC_FIELD(DRFeller, damage_display), TC_FIELD(DRFeller, idle_anim_index),
             TC_FIELD(DRFeller, display_order)}};
        return table;
    }
};

} // namespace tc::game
