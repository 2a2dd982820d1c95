/*
 * One row of the UI sound table, with the list that lets the reader match column names to members.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A UI sound under "Sound/".
struct DRUISound {
    int id = 0;
    std::string asset_name;
    int priority = 0;
    // A cell that does not parse as a float stores 0 here, after a warning.
    float volume = 0.0f;

    static const FieldTable<DRUISound>& Fields() {
        static const FieldTable<DRUISound> table{"DRUISound",
                                                 {TC_FIELD(DRUISound, id), TC_FIELD(DRUISound, asset_name),
                                                  TC_FIELD(DRUISound, priority),
                                                  TC_FIELD(DRUISound, volume)}};
        return table;
    }
};

} // namespace tc::game
