#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A tutorial guide form (id is a GuideFormID value) and its asset under "Guide/".
struct DRGuideForm {
    int id = 0;
    std::string asset_name;

    static const FieldTable<DRGuideForm>& Fields() {
        static const FieldTable<DRGuideForm> table{
            "DRGuideForm", {TC_FIELD(DRGuideForm, id), TC_FIELD(DRGuideForm, asset_name)}};
        return table;
    }
};

} // namespace tc::game
