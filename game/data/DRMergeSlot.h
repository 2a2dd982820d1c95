#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A merge slot opens by itself once the highest character level reaches unlock_level.
struct DRMergeSlot {
    int id = 0;
    int unlock_level = 0;

    static const FieldTable<DRMergeSlot>& Fields() {
        static const FieldTable<DRMergeSlot> table{
            "DRMergeSlot", {TC_FIELD(DRMergeSlot, id), TC_FIELD(DRMergeSlot, unlock_level)}};
        return table;
    }
};

} // namespace tc::game
