/*
 * Checks how DataReader turns table text into typed rows: which lines count, how cells are split
 * and converted, and what is stored and logged when a cell, key or table is bad. Most tests pass
 * text to Load, which serves it as table T from memory and returns TestRow objects; Warnings then
 * picks the warning texts out of a LogCapture. A capture must exist before the load whose messages
 * it is to hold.
 */
#include "MemoryTables.h"

#include "engine/core/LogCapture.h"
#include "game/data/DataReader.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace tc::game {
namespace {

enum class Mode { Circle = 0, Polygon = 1, Custom = 2 };
// Names and values must match Mode. A cell may hold either: Polygon and 2 are both accepted below.
const EnumInfo kModeInfo{"Mode", {{"Circle", 0}, {"Polygon", 1}, {"Custom", 2}}};

// Has a member for each kind of cell under test. The initial values double as the expected result
// of a bad or absent cell.
struct TestRow {
    int id = 0;
    std::string name;
    std::int64_t big = 0;
    float ratio = 0.0f;
    bool flag = false;
    Mode mode = Mode::Circle;

    static const FieldTable<TestRow>& Fields() {
        static const FieldTable<TestRow> table{
            "TestRow",
            {TC_FIELD(TestRow, id), TC_FIELD(TestRow, name), TC_FIELD(TestRow, big), TC_FIELD(TestRow, ratio),
             TC_FIELD(TestRow, flag), TC_ENUM_FIELD(TestRow, mode, &kModeInfo)}};
        return table;
    }
};

using testing_support::MemoryTables;

// A failed load is reported but does not stop the test, since a function that returns a value
// cannot use ASSERT. The caller then gets an empty list and must check its size before indexing.
std::vector<TestRow> Load(const std::string& text) {
    MemoryTables tables;
    tables.files["T"] = text;
    auto rows = DataReader::LoadImportData<TestRow>(tables.Source(), "T");
    EXPECT_TRUE(rows.has_value());
    return rows.value_or(std::vector<TestRow>{});
}

std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> lines;
    for (auto& line : log.Lines())
        if (line.level == LogLevel::Warning)
            lines.push_back(line.text);
    return lines;
}

TEST(DataReader, HeaderIsTheFirstMarkedLineAndUnmarkedLinesAreNotes) {
    // A line counts when its first cell starts with a star, so ** marks a row as well. The first
    // such line names the columns, and of the rest only ids 1 and 5 are marked. A column with no
    // matching field is ignored.
    auto rows = Load("# notes before the header\n"
                     "plain words,1\n"
                     ",2,ignored\n"
                     "*,id,name,unknown_column\n"
                     "*,1,Oak,whatever\n"
                     "#,2,Comment row\n"
                     ",3,No marker\n"
                     "note,4,No star\n"
                     "**,5,Pine\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, "Oak");
    EXPECT_EQ(rows[1].id, 5);
    EXPECT_EQ(rows[1].name, "Pine");
}

TEST(DataReader, EveryLineMarkedMakesTheFirstTheHeader) {
    auto rows = Load("*,name,id\n*,Birch,3\n*,Elm,4\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Birch");
    EXPECT_EQ(rows[1].id, 4);
}

TEST(DataReader, QuotedCommaTrailingCommaAndEscapedBreak) {
    // Doubled quotes stand for one quote inside a quoted cell. Row 2 ends early, so big keeps 0.
    // Row 3 holds a backslash and an n in the table text, which become a real line break.
    auto rows = Load("*,id,name,big\n"
                     "*,1,\"Grand, \"\"old\"\" oak\",9\n"
                     "*,2,\n"
                     "*,3,two\\nlines\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Grand, \"old\" oak");
    EXPECT_EQ(rows[0].big, 9);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].big, 0);
    EXPECT_EQ(rows[2].name, "two\nlines");
}

TEST(DataReader, ConvertsEveryFieldType) {
    LogCapture log;
    // Covers the accepted spellings: spaces around a number, a leading plus, an exponent, upper or
    // lower case for booleans, an enumeration by name or number, and a value beyond 32 bits.
    auto rows = Load("*,id,big,ratio,flag,mode\n"
                     "*, 12 ,-9000000000,2.5,TRUE,Polygon\n"
                     "*,+7,1,1e-3,false,2\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 12);
    EXPECT_EQ(rows[0].big, -9000000000LL);
    EXPECT_FLOAT_EQ(rows[0].ratio, 2.5f);
    EXPECT_TRUE(rows[0].flag);
    EXPECT_EQ(rows[0].mode, Mode::Polygon);
    EXPECT_EQ(rows[1].id, 7);
    EXPECT_FLOAT_EQ(rows[1].ratio, 0.001f);
    EXPECT_FALSE(rows[1].flag);
    EXPECT_EQ(rows[1].mode, Mode::Custom);
    EXPECT_TRUE(Warnings(log).empty());
}

struct BadCell {
    const char* column;
    const char* cell;
    const char* error; // the first of the two warnings (empty for enumerations, which write one)
};

class DataReaderBadCell : public ::testing::TestWithParam<BadCell> {};

TEST_P(DataReaderBadCell, WarnsAndStoresTheEmptyValue) {
    const auto& c = GetParam();
    LogCapture log;
    // The cell is quoted so that 1,5 stays one cell. The name column follows it to show that the
    // rest of the row is still read.
    auto rows = Load(std::string("*,id,") + c.column + ",name\n*,7,\"" + c.cell + "\",kept\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "kept");
    EXPECT_EQ(rows[0].big, 0);
    EXPECT_EQ(rows[0].ratio, 0.0f);
    EXPECT_FALSE(rows[0].flag);
    EXPECT_EQ(rows[0].mode, Mode::Circle);
    // For big and 12abc the second warning reads fieldinfo=big fieldinfoValue=12abc and then ID 7.
    // An enumeration writes this line alone, without the id.
    std::string fieldLine = std::string(" fieldinfo=") + c.column + " fieldinfoValue=" + c.cell;
    if (std::string(c.error).empty())
        EXPECT_EQ(Warnings(log), std::vector<std::string>{fieldLine});
    else
        EXPECT_EQ(Warnings(log), (std::vector<std::string>{c.error, fieldLine + "  ID 7"}));
}

// The long number exceeds the Int64 maximum of about 9.2e18. The cells nan and -INF are refused
// although they are float spellings, and circle fails because enumeration names, unlike booleans,
// are case-sensitive.
const BadCell kBadCells[] = {
    {"big", "12abc", "Input string '12abc' is not a valid Int64."},
    {"big", "99999999999999999999",
     "Value '99999999999999999999' was either too large or too small for an Int64."},
    {"ratio", "1,5", "Input string '1,5' is not a valid Single."},
    {"ratio", "fast", "Input string 'fast' is not a valid Single."},
    {"ratio", "nan", "Input string 'nan' is not a finite Single."},
    {"ratio", "-INF", "Input string '-INF' is not a finite Single."},
    {"flag", "yes", "String 'yes' was not recognized as a valid Boolean."},
    {"mode", "Square", ""},
    {"mode", "circle", ""},
};

INSTANTIATE_TEST_SUITE_P(Conversions, DataReaderBadCell, ::testing::ValuesIn(kBadCells),
                         [](const ::testing::TestParamInfo<BadCell>& info) {
                             return tc::testing::CaseName(std::string(info.param.column) + " " +
                                                          info.param.cell);
                         });

// Shipped tables must read the same for every player: numbers use the invariant format even
// under a comma-decimal locale.
TEST(DataReader, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh installs it)";
    std::locale::global(std::locale("de_DE.UTF-8"));
    LogCapture log;
    auto rows = Load("*,id,ratio,big\n*,1,2.5,1000\n*,2,\"0,75\",3\n");
    // Both locales are restored before the first ASSERT, which could leave the test early. Setting
    // the global C++ locale also resets the C one, so setlocale comes last.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].ratio, 2.5f);
    EXPECT_EQ(rows[0].big, 1000);
    EXPECT_EQ(rows[1].ratio, 0.0f);
    EXPECT_EQ(Warnings(log).size(), 2u);
}

TEST(DataReader, MissingTableWarnsAndGivesNothing) {
    MemoryTables tables;
    LogCapture log;
    EXPECT_FALSE(DataReader::LoadImportData<TestRow>(tables.Source(), "Nope").has_value());
    EXPECT_FALSE((DataReader::LoadTable<int, TestRow>(tables.Source(), "Nope", "id").has_value()));
    EXPECT_EQ(Warnings(log),
              (std::vector<std::string>{"load data file error = Nope", "load data file error = Nope"}));
}

TEST(DataReader, LoadTableKeepsTheFirstOfRepeatedKeysAndLogsFourLines) {
    MemoryTables tables;
    tables.files["T"] = "*,id,name\n*,5,first\n*,6,other\n*,5,second\n";
    LogCapture log;
    auto list = DataReader::LoadImportData<TestRow>(tables.Source(), "T");
    ASSERT_EQ(list->size(), 3u);
    // Drops what the plain load logged, so the four lines belong to LoadTable. That load kept all
    // three rows; the dictionary keeps the first row 5 and logs the repeated key as an error.
    log.Clear();
    auto dic = DataReader::LoadTable<int, TestRow>(tables.Source(), "T", "id");
    ASSERT_TRUE(dic.has_value());
    EXPECT_EQ(dic->Count(), 2u);
    EXPECT_EQ(dic->Find(5)->name, "first");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "id id");
    EXPECT_EQ(lines[1].text, "TestRow");
    EXPECT_EQ(lines[2].text, "2");
    EXPECT_EQ(lines[3].level, LogLevel::Error);
    EXPECT_EQ(lines[3].text, "5");
    // Insertion order of first appearance.
    std::vector<int> keys;
    for (auto& [key, row] : *dic)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{5, 6}));
}

TEST(DataReader, LoadTableWithoutTheKeyFieldIsEmpty) {
    MemoryTables tables;
    tables.files["T"] = "*,id,name\n*,5,first\n";
    // TestRow has no field called key. The result is an empty table, not the missing value that an
    // absent file gives.
    auto dic = DataReader::LoadTable<int, TestRow>(tables.Source(), "T", "key");
    ASSERT_TRUE(dic.has_value());
    EXPECT_EQ(dic->Count(), 0u);
}

TEST(DataReader, ReadsAFixtureFolder) {
    auto source = TableSource::FromDirectory(std::string(TC_TEST_DATA_DIR) + "/tables");
    auto rows = DataReader::LoadImportData<TestRow>(source, "EdgeCases");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].name, "Sprout, the \"little\" one");
    EXPECT_EQ((*rows)[1].name, "line one\n\nline two");
    EXPECT_EQ((*rows)[2].id, 3);
    LogCapture log;
    // Joined to the folder, this name would lead back to the file just read, so the empty result
    // shows that such a name is not followed.
    EXPECT_FALSE(DataReader::LoadImportData<TestRow>(source, "../tables/EdgeCases").has_value());
}

} // namespace
} // namespace tc::game
