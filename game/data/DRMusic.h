/*
 * One row of the music table, with the list that lets the reader match column names to members;
 * DataManager looks rows up by id.
 */
#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A music track under "Sound/".
struct DRMusic {
    int id = 0;
    std::string asset_name;

    static const FieldTable<DRMusic>& Fields() {
        static const FieldTable<DRMusic> table{"DRMusic",
                                               {TC_FIELD(DRMusic, id), TC_FIELD(DRMusic, asset_name)}};
        return table;
    }
};

} // namespace tc::game
