/*
 * Checks how ByteReader splits text into lines and comma-separated cells. Each table entry pairs a
 * text with the records expected from it; ReadAll drains a reader through ReadCSV and the
 * parameterised test compares the two. The last test calls ReadLine directly to show what its flag
 * changes.
 */
#include "game/data/ByteReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tc::game {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct SplitCase {
    const char* name;
    std::string text;
    Records records;
};

Records ReadAll(const std::string& text) {
    ByteReader reader(text);
    Records records;
    // A null result ends the loop. Each record is copied out, so the list does not depend on what
    // the reader does with its cells next.
    while (const auto* cells = reader.ReadCSV())
        records.push_back(*cells);
    return records;
}

class ByteReaderSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ByteReaderSplit, GivesTheRecords) {
    EXPECT_EQ(ReadAll(GetParam().text), GetParam().records);
}

const SplitCase kSplitCases[] = {
    {"PlainCells", "*,1,oak\n", {{"*", "1", "oak"}}},
    {"SpacesAreKept", " a , b \n", {{" a ", " b "}}},
    {"EmptyMiddleCell", "a,,b", {{"a", "", "b"}}},
    {"TrailingCommaAddsNoCell", "*,7,\n", {{"*", "7"}}},
    {"QuotedCommaAndDoubledQuote", "*,1,\"Big, \"\"old\"\" oak\"\n", {{"*", "1", "Big, \"old\" oak"}}},
    {"QuotedLastCell", "a,\"b\"", {{"a", "b"}}},
    {"QuotedCellFollowedByMore", "\"a,b\",c\n", {{"a,b", "c"}}},
    {"EscapedLineBreak", "*,1,one\\ntwo\n", {{"*", "1", "one\ntwo"}}},
    {"BlankLinesAndControlBytesSkipped",
     "\n\r\n\t\x01"
     "a,b\n\n\nc\n",
     {{"a", "b"}, {"c"}}},
    {"CarriageReturnEndsALine", "a\rb", {{"a"}, {"b"}}},
    {"ByteOrderMarkStaysInFirstCell", "\xEF\xBB\xBF*,id\n", {{"\xEF\xBB\xBF*", "id"}}},
    {"MultiLineCellWithLf", "*,\"one\ntwo\",x\n*,2\n", {{"*", "one\ntwo", "x"}, {"*", "2"}}},
    // With CR LF the LF of the break is read as an empty extra line: two line feeds per break.
    {"MultiLineCellWithCrLf", "*,\"one\r\ntwo\"\r\n*,2\r\n", {{"*", "one\n\ntwo"}, {"*", "2"}}},
    {"OpenQuoteAtEndLosesTheRest", "a,b\n*,\"never closed\n*,3\n", {{"a", "b"}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, ByteReaderSplit, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(ByteReader, ReadLineSkipsControlBytesOnlyWhenAsked) {
    ByteReader reader(std::string("a\r\n\nb"));
    EXPECT_EQ(reader.ReadLine(true), "a");
    // The carriage return ended the first line, so the line feed after it reads as an empty line.
    // The next call skips the remaining line feed and gives b.
    EXPECT_EQ(reader.ReadLine(false), "");
    EXPECT_EQ(reader.ReadLine(true), "b");
    EXPECT_FALSE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(true), std::nullopt);
}

} // namespace
} // namespace tc::game
