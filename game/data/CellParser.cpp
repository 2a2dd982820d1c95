/*
 * Turns cell text into typed values and floats back into text. The numeric parsers trim, drop a
 * leading plus, convert with std::from_chars and demand that the whole text was used, which keeps
 * them independent of the locale. Failures return nothing, and the messages quote the untrimmed
 * text.
 */
#include "game/data/CellParser.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tc::game {

// Returns a view into the caller's text, valid only as long as that text; blank input gives an
// empty view.
std::string_view CellParser::Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

namespace {

template <typename T>
std::optional<T> ParseInteger(std::string_view text, std::string& error, const char* typeName) {
    auto trimmed = CellParser::Trim(text);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Comparing end with the end of the text rejects trailing characters: 12a stops at the a and
    // 3.5 at the point. This runs before the range test, so an overlong number followed by letters
    // is reported as malformed, not as too large.
    if (trimmed.empty() || end != trimmed.data() + trimmed.size() || ec == std::errc::invalid_argument) {
        error = fmt::format("Input string '{}' is not a valid {}.", text, typeName);
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        error = fmt::format("Value '{}' was either too large or too small for an {}.", text, typeName);
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> CellParser::ParseInt32(std::string_view text, std::string& error) {
    return ParseInteger<int>(text, error, "Int32");
}

std::optional<std::int64_t> CellParser::ParseInt64(std::string_view text, std::string& error) {
    return ParseInteger<std::int64_t>(text, error, "Int64");
}

std::optional<float> CellParser::ParseFloat(std::string_view text, std::string& error) {
    auto trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    float value = 0;
    // The general format takes both fixed and exponent notation, so 1e3 reads as 1000, while 1e50
    // exceeds a float and fails the range test below.
    auto [end, ec] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value, std::chars_format::general);
    if (trimmed.empty() || end != trimmed.data() + trimmed.size() || ec == std::errc::invalid_argument) {
        error = fmt::format("Input string '{}' is not a valid Single.", text);
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        error = fmt::format("Value '{}' was either too large or too small for a Single.", text);
        return std::nullopt;
    }
    // No table value is meant to be NaN or infinite, and either poisons every sum it enters.
    if (!std::isfinite(value)) {
        error = fmt::format("Input string '{}' is not a finite Single.", text);
        return std::nullopt;
    }
    return value;
}

std::optional<bool> CellParser::ParseBool(std::string_view text, std::string& error) {
    auto trimmed = Trim(text);
    auto equalsNoCase = [&](std::string_view word) {
        // Equal lengths keep the index within both texts and rule out longer words that merely
        // begin with true or false.
        if (trimmed.size() != word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = trimmed[i];
            // Folds only A to Z by hand, so the locale has no influence; the words compared
            // against must be lower case.
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i])
                return false;
        }
        return true;
    };
    if (equalsNoCase("true"))
        return true;
    if (equalsNoCase("false"))
        return false;
    error = fmt::format("String '{}' was not recognized as a valid Boolean.", text);
    return std::nullopt;
}

std::optional<int> CellParser::ParseEnum(std::string_view text, const EnumInfo& info) {
    auto trimmed = Trim(text);
    // Names are tried before numbers, and the first match wins. A number is not checked against
    // the members, so a caller can receive a value that no member has.
    for (auto& [name, value] : info.members)
        if (name == trimmed)
            return value;
    // The integer parser's message is discarded, so an empty result is the only sign of failure.
    std::string ignored;
    return ParseInteger<int>(trimmed, ignored, "Int32");
}

std::string CellParser::FormatFloat(float value) {
    char buffer[64];
    // Without a format or precision, std::to_chars writes the shortest digits that restore the
    // value. It adds no terminator, so the string is built from the two pointers.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

} // namespace tc::game
