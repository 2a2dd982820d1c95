#include "game/devtools/ContentReport.h"

namespace tc::game {

std::string ContentReport::Problem::Text() const {
    std::string text = table;
    if (!row.empty())
        text += " row " + row;
    if (!field.empty())
        text += " field " + field;
    text += ": " + message;
    return text;
}

void ContentReport::Add(std::string_view table, std::string_view row, std::string_view field,
                        std::string message) {
    m_Problems.push_back(
        {m_CurrentCheck, std::string(table), std::string(row), std::string(field), std::move(message)});
}

} // namespace tc::game
