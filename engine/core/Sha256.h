#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tc {

// SHA-256 of a byte string (FIPS 180-4), for checksums of files the game writes and reads back.
//   Sha256 hash; hash.Update("abc"); hash.HexDigest();   // "ba7816bf..."
class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    // The digest as 64 lower-case hex digits; ends the hash (call Update no more).
    std::string HexDigest();
    static std::string Hex(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_State;
    std::array<std::uint8_t, 64> m_Buffer{};
    std::size_t m_Buffered = 0;
    std::uint64_t m_Length = 0;
};

} // namespace tc
