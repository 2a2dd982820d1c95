#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// How long a shown effect lives, in seconds (0 or less: until hidden).
struct DREffect {
    int id = 0;
    float keep_time = 0.0f;

    static const FieldTable<DREffect>& Fields() {
        static const FieldTable<DREffect> table{"DREffect",
                                                {TC_FIELD(DREffect, id), TC_FIELD(DREffect, keep_time)}};
        return table;
    }
};

} // namespace tc::game
