#pragma once

#include "game/data/FieldTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tc::game {

// Converts table cells to values with the invariant ("C") number format, whatever the process
// locale is: a decimal point, no grouping, optional sign, surrounding blanks allowed. Each
// function returns nothing and sets `error` to a message when the text is not a value.
class CellParser {
public:
    static std::optional<int> ParseInt32(std::string_view text, std::string& error);
    static std::optional<std::int64_t> ParseInt64(std::string_view text, std::string& error);
    static std::optional<float> ParseFloat(std::string_view text, std::string& error);
    // "true"/"false" in any case.
    static std::optional<bool> ParseBool(std::string_view text, std::string& error);
    // A member name (case-sensitive) or a number.
    static std::optional<int> ParseEnum(std::string_view text, const EnumInfo& info);

    // Shortest text that reads back as the same float ("0.3", not "0.300000012").
    static std::string FormatFloat(float value);
    static std::string_view Trim(std::string_view text);
};

} // namespace tc::game
