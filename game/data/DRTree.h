#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A normal tree kind: hit points, log asset under "Wood/", and whether it may leave a stump.
struct DRTree {
    int id = 0;
    float max_hp = 0.0f;
    std::string wood_asset_name;
    bool spawn_stump = false;

    static const FieldTable<DRTree>& Fields() {
        static const FieldTable<DRTree> table{"DRTree",
                                              {TC_FIELD(DRTree, id), TC_FIELD(DRTree, max_hp),
                                               TC_FIELD(DRTree, wood_asset_name),
                                               TC_FIELD(DRTree, spawn_stump)}};
        return table;
    }
};

} // namespace tc::game
