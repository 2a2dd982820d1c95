#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// What the content checks found. Every problem names where it is: the table (or asset), the row
// (id or index) and the field, so a designer can go straight to the cell.
class ContentReport {
public:
    struct Problem {
        std::string check;
        std::string table;
        std::string row;
        std::string field;
        std::string message;
        // "<table> row <row> field <field>: <message>" (parts that are empty are left out).
        std::string Text() const;
    };

    void SetCurrentCheck(std::string_view name) { m_CurrentCheck = name; }
    void Add(std::string_view table, std::string_view row, std::string_view field, std::string message);
    template <typename Id>
    void Add(std::string_view table, const Id& row, std::string_view field, std::string message) {
        Add(table, std::string_view(ToText(row)), field, std::move(message));
    }

    const std::vector<Problem>& Problems() const { return m_Problems; }
    bool Ok() const { return m_Problems.empty(); }

private:
    template <typename Id> static std::string ToText(const Id& id) {
        if constexpr (std::is_arithmetic_v<Id>)
            return std::to_string(id);
        else
            return std::string(id);
    }
    std::string m_CurrentCheck;
    std::vector<Problem> m_Problems;
};

} // namespace tc::game
