#pragma once

#include "game/data/CellParser.h"
#include "game/data/FieldTable.h"
#include "game/data/TableSource.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// Every table file the game ships, with its row type, for the designer tools and the content
// checks. Loading goes through DataReader exactly as the data manager does it.
struct TableInfo {
    std::string_view file;
    std::string_view rowType;
    // Kept as a dictionary by "id" (else a list in file order).
    bool keyed = false;
    // The rows as JSON objects (every field by its column name), in list order or in the order
    // their keys were first added; nothing when the file is missing.
    std::optional<nlohmann::ordered_json> (*load)(const TableSource& source, std::string_view file) = nullptr;
    // The row type's field names.
    std::vector<std::string_view> (*fieldNames)() = nullptr;
};

class TableCatalog {
public:
    // The tables in the data manager's loading order, then "PropertyCostDataB".
    static const std::vector<TableInfo>& All();
    static const TableInfo* Find(std::string_view file);

    template <typename Row> static nlohmann::ordered_json RowToJson(const Row& row);
};

template <typename Row> nlohmann::ordered_json TableCatalog::RowToJson(const Row& row) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (auto& field : Row::Fields().Fields()) {
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                std::string name(field.name);
                if constexpr (std::is_same_v<M, EnumMember<Row>>)
                    object[name] = member.get(row);
                else if constexpr (std::is_same_v<M, float Row::*>)
                    // JSON has no NaN or infinity; such a value (set by code, not read) prints as text.
                    object[name] = std::isfinite(row.*member)
                                       ? nlohmann::ordered_json::parse(CellParser::FormatFloat(row.*member))
                                       : nlohmann::ordered_json(CellParser::FormatFloat(row.*member));
                else
                    object[name] = row.*member;
            },
            field.member);
    }
    return object;
}

} // namespace tc::game
