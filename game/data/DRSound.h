/*
 * One row of the sound table, with the list that lets the reader match column names to members;
 * DataManager looks rows up by id.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A world or game sound under "Sound/" with its playing parameters.
struct DRSound {
    int id = 0;
    std::string asset_name;
    int priority = 0;
    // The reader skips empty cells, so a blank one leaves this false, just as an unparsable one
    // does after a warning.
    bool loop = false;
    float volume = 0.0f;
    float spatial_blend = 0.0f;
    float max_distance = 0.0f;

    static const FieldTable<DRSound>& Fields() {
        static const FieldTable<DRSound> table{"DRSound",
                                               {TC_FIELD(DRSound, id), TC_FIELD(DRSound, asset_name),
                                                TC_FIELD(DRSound, priority), TC_FIELD(DRSound, loop),
                                                TC_FIELD(DRSound, volume), TC_FIELD(DRSound, spatial_blend),
                                                TC_FIELD(DRSound, max_distance)}};
        return table;
    }
};

} // namespace tc::game
