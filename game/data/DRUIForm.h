#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <string>

namespace tc::game {

// A form: its asset under "UI/UIForms/", UI group and flags; id is a UIFormId value.
struct DRUIForm {
    int id = 0;
    std::string asset_name;
    std::string ui_group_Name;
    bool allow_multi_instance = false;
    bool pause_Covered_ui_form = false;

    static const FieldTable<DRUIForm>& Fields() {
        static const FieldTable<DRUIForm> table{
            "DRUIForm",
            {TC_FIELD(DRUIForm, id), TC_FIELD(DRUIForm, asset_name), TC_FIELD(DRUIForm, ui_group_Name),
             TC_FIELD(DRUIForm, allow_multi_instance), TC_FIELD(DRUIForm, pause_Covered_ui_form)}};
        return table;
    }
};

} // namespace tc::game
