/*
 * Splits a byte buffer into lines and lines into cells. ReadCSV pulls lines through ReadLine,
 * joins further ones while a quoted cell is open, and collects the cells in s_Cells. The offset
 * only moves forward, so a buffer is read once.
 */
#include "game/data/ByteReader.h"

namespace tc::game {

// One list per thread, so readers on different threads do not disturb each other.
thread_local std::vector<std::string> ByteReader::s_Cells;

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    const std::size_t length = mBuffer.size();
    if (skipEmptyLines)
        while (mOffset < length && mBuffer[mOffset] < 32)
            ++mOffset;
    if (mOffset >= length) {
        mOffset = length;
        return std::nullopt;
    }
    std::size_t end = mOffset;
    while (end < length && mBuffer[end] != '\r' && mBuffer[end] != '\n')
        ++end;
    std::string line(reinterpret_cast<const char*>(mBuffer.data()) + mOffset, end - mOffset);
    // Only one terminator is consumed. The LF of a CR LF pair stays for the next call, where
    // skipEmptyLines steps over it.
    mOffset = end < length ? end + 1 : length;
    return line;
}

namespace {

void ReplaceEscapedLineBreaks(std::string& text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        // Steps past the line feed just inserted.
        ++at;
    }
}

// Turns doubled quotes into single ones by copying the first and skipping the second: say ""hi""
// becomes say "hi".
std::string Unquote(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

} // namespace

// Scans by index, with cellStart marking where the open cell begins. For "a,b",c the first quote
// sets cellStart to 1, the comma at 2 is passed over as quoted, the quote at 4 closes a,b, and
// cellStart moves to 6 for the final c.
const std::vector<std::string>* ByteReader::ReadCSV() {
    s_Cells.clear();
    std::string line;
    std::size_t cellStart = 0;
    bool inQuotes = false;
    bool continuation = false;
    while (true) {
        if (!canRead())
            return nullptr;
        // Blank lines are skipped between records but kept inside a quoted cell, where they are
        // content.
        auto text = ReadLine(!continuation);
        if (!text)
            return nullptr;
        ReplaceEscapedLineBreaks(*text);
        std::size_t i = 0;
        if (continuation) {
            line += '\n';
            line += *text;
            // Rescans the open cell from its start; the cells before it are already stored.
            i = cellStart;
        } else {
            line = std::move(*text);
        }
        const std::size_t length = line.size();
        while (i < length) {
            char c = line[i];
            if (c == '"' && !inQuotes) {
                inQuotes = true;
                cellStart = i + 1;
                ++i;
            } else if (c == '"' && i + 1 < length && line[i + 1] == '"') {
                i += 2;
            } else if (c == '"' && i == length - 1) {
                s_Cells.push_back(Unquote(std::string_view(line).substr(cellStart, i - cellStart)));
                return &s_Cells;
            } else if (c == '"') {
                s_Cells.push_back(Unquote(std::string_view(line).substr(cellStart, i - cellStart)));
                inQuotes = false;
                // Reading i + 1 stays in range because a quote at the end of the line was handled
                // above.
                if (line[i + 1] == ',') {
                    ++i;
                    cellStart = i + 1;
                }
                ++i;
            } else if (c == ',' && !inQuotes) {
                s_Cells.push_back(line.substr(cellStart, i - cellStart));
                cellStart = i + 1;
                ++i;
            } else {
                ++i;
            }
        }
        // Nothing follows the last separator, so a record ending in a comma gets no empty last
        // cell: a,b, yields two.
        if (cellStart >= length)
            return &s_Cells;
        if (inQuotes) {
            continuation = true;
            continue;
        }
        s_Cells.push_back(line.substr(cellStart));
        return &s_Cells;
    }
}

} // namespace tc::game
