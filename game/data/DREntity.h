#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// The model or effect asset of an entity id (character skins, effects).
struct DREntity {
    int id = 0;
    std::string asset_name;

    static const FieldTable<DREntity>& Fields() {
        static const FieldTable<DREntity> table{"DREntity",
                                                {TC_FIELD(DREntity, id), TC_FIELD(DREntity, asset_name)}};
        return table;
    }
};

} // namespace tc::game
