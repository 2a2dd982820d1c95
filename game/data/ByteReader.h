#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// Reads lines and comma-separated records from the raw bytes of a table file.
// Records come back in one cell list shared by every reader: take what you need from a record
// before you read the next one.
class ByteReader {
public:
    explicit ByteReader(std::vector<std::uint8_t> buffer) : mBuffer(std::move(buffer)) {}
    explicit ByteReader(std::string_view text) : mBuffer(text.begin(), text.end()) {}

    bool canRead() const { return mOffset < mBuffer.size(); }

    // The next line (up to the first CR or LF), or nothing at the end of the buffer. With
    // skipEmptyLines every byte below 32 at the current position is skipped first.
    std::optional<std::string> ReadLine(bool skipEmptyLines);

    // The cells of the next record, or nullptr when no complete record remains. A quoted cell
    // may hold commas, doubled quotes and line breaks; "\n" in the text becomes a line feed.
    const std::vector<std::string>* ReadCSV();

private:
    std::vector<std::uint8_t> mBuffer;
    std::size_t mOffset = 0;
    static thread_local std::vector<std::string> s_Cells;
};

} // namespace tc::game
