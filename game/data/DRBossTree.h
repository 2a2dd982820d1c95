#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A boss tree: hit points and its idle effect under "BossEffect/".
struct DRBossTree {
    int id = 0;
    float max_hp = 0.0f;
    std::string effect_asset_name;

    static const FieldTable<DRBossTree>& Fields() {
        static const FieldTable<DRBossTree> table{"DRBossTree",
                                                  {TC_FIELD(DRBossTree, id), TC_FIELD(DRBossTree, max_hp),
                                                   TC_FIELD(DRBossTree, effect_asset_name)}};
        return table;
    }
};

} // namespace tc::game
