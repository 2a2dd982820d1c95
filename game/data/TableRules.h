#pragma once

#include "game/data/TableSource.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// The values a game can be played with: workers that exist, move, carry and chop; trees that can
// be felled; rewards and prices that are not negative; every table present. The game refuses to
// start on tables that break one, and the validator reports them; each finding names the table,
// the row and the field.
class TableRules {
public:
    struct Finding {
        std::string table;
        std::string row;
        std::string field;
        std::string message;
        // "<table> row <row> field <field>: <message>" (parts that are empty are left out).
        std::string Text() const { return Format(table, row, field, message); }
        static std::string Format(std::string_view table, std::string_view row, std::string_view field,
                                  std::string_view message);
    };

    // The tables the data manager holds now, and both price tables read from source (the A/B
    // test picks one of them later).
    static std::vector<Finding> Check(const TableSource& source);
    // An asset root that has a Data/ folder overrides the tables of the roots after it: a table it
    // lacks would silently come from a later root.
    static std::vector<Finding> CheckRoots(const std::vector<std::filesystem::path>& roots);
};

} // namespace tc::game
