/*
 * Stores problems under the name of the check that is running, and words them with the same
 * formatter as the table rules.
 */
#include "game/devtools/ContentReport.h"

#include "game/data/TableRules.h"

namespace tc::game {

std::string ContentReport::Problem::Text() const {
    return TableRules::Finding::Format(table, row, field, message);
}

void ContentReport::Add(std::string_view table, std::string_view row, std::string_view field,
                        std::string message) {
    m_Problems.push_back(
        {m_CurrentCheck, std::string(table), std::string(row), std::string(field), std::move(message)});
}

} // namespace tc::game
