#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// Standard Base64 (A-Z a-z 0-9 + /, '=' padding), the text form of the saved array blocks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // The bytes, or none when the text is not well-formed padded Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace tc::game
