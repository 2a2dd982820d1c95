#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// The analytics event behind an event id; param and value may hold a {0} placeholder.
struct DRFlurry {
    int id = 0;
    std::string key;
    std::string param;
    std::string value;

    static const FieldTable<DRFlurry>& Fields() {
        static const FieldTable<DRFlurry> table{"DRFlurry",
                                                {TC_FIELD(DRFlurry, id), TC_FIELD(DRFlurry, key),
                                                 TC_FIELD(DRFlurry, param), TC_FIELD(DRFlurry, value)}};
        return table;
    }
};

} // namespace tc::game
