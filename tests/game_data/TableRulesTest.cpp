/*
 * Checks TableRules against copies of the shipped tables in a temporary folder. TableCopy makes
 * the copy, Edit changes one cell, and Findings loads the result and returns the rule texts; each
 * bad table must give exactly one. The last test passes whole roots to CheckRoots to cover a
 * folder that overrides the shipped one.
 */
#include "game/data/TableRules.h"
#include "engine/core/LogCapture.h"
#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tc::game {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped tables with one cell changed (or, without from, the table removed): what
// the game would refuse to start on.
struct Unplayable {
    const char* name;
    const char* table;
    const char* from;
    const char* to;
    const char* finding;
};

// Found by GoogleTest when it prints a parameter, which gives the case name in place of raw bytes.
void PrintTo(const Unplayable& c, std::ostream* os) {
    *os << c.name;
}

class TableCopy {
public:
    // The process id keeps test processes running side by side apart. Clearing first removes what
    // an aborted run may have left under the same name, so the copy starts whole.
    explicit TableCopy(const std::string& name)
        : m_Root(fs::temp_directory_path() / ("tc-table-rules-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        fs::copy(fs::path(TC_ASSETS_DIR) / "Data", m_Root / "Data", fs::copy_options::recursive);
    }
    ~TableCopy() { fs::remove_all(m_Root); }
    const fs::path& Root() const { return m_Root; }

    // Replaces the first match only, so from must be long enough to single out the row. It fails
    // if the shipped text no longer contains it, rather than testing an unchanged table.
    void Edit(const char* table, const std::string& from, const std::string& to) {
        const fs::path file = m_Root / "Data" / (std::string(table) + ".csv");
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string s = text.str();
        auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Findings reads it.
        std::ofstream(file, std::ios::trunc) << s;
    }
    std::vector<std::string> Findings() const {
        LogCapture quiet;
        const auto source = TableSource::FromDirectory(m_Root / "Data");
        // The result is ignored because a missing table is one of the cases. Reset follows the
        // check so that the next case starts empty.
        DataManager::LoadData(source, false);
        std::vector<std::string> texts;
        for (const auto& f : TableRules::Check(source))
            texts.push_back(f.Text());
        DataManager::Reset();
        return texts;
    }

private:
    fs::path m_Root;
};

TEST(TableRules, TheShippedTablesArePlayable) {
    // The temporary copy lives until the end of the full expression, so its folder exists while
    // Findings reads it.
    EXPECT_EQ(TableCopy("shipped").Findings(), std::vector<std::string>{});
}

class UnplayableTable : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableTable, IsAFindingNamingTableRowAndField) {
    const Unplayable& c = GetParam();
    TableCopy copy(c.name);
    if (c.from)
        copy.Edit(c.table, c.from, c.to);
    else
        fs::remove(copy.Root() / "Data" / (std::string(c.table) + ".csv"));
    EXPECT_EQ(copy.Findings(), std::vector<std::string>{c.finding});
}

// In *,20001,20,character_01,3,3, the last two cells are speed and workers, so a 0 in the last
// breaks the workers rule. The nan speed is reported as 0 because the reader stores 0 for a number
// that is not finite.
INSTANTIATE_TEST_SUITE_P(
    Shipped, UnplayableTable,
    testing::Values(
        Unplayable{"NoWorkers", "Feller", "*,20001,20,character_01,3,3,", "*,20001,20,character_01,3,0,",
                   "Feller row 20001 field workers: 0 is below 1"},
        Unplayable{"NegativeWorkers", "Feller", "*,20001,20,character_01,3,3,",
                   "*,20001,20,character_01,3,-2,", "Feller row 20001 field workers: -2 is below 1"},
        Unplayable{"NoSpeed", "Feller", "*,20001,20,character_01,3,", "*,20001,20,character_01,0,",
                   "Feller row 20001 field speed: 0 must be above 0"},
        Unplayable{"NaNSpeed", "Feller", "*,20001,20,character_01,3,", "*,20001,20,character_01,nan,",
                   "Feller row 20001 field speed: 0 must be above 0"},
        Unplayable{"NegativeDamage", "Feller", "*,20001,20,character_01,3,3,1,10,",
                   "*,20001,20,character_01,3,3,1,-10,",
                   "Feller row 20001 field damage: -10 must be above 0"},
        Unplayable{"NoCapacity", "Feller", "*,20001,20,character_01,3,3,1,", "*,20001,20,character_01,3,3,0,",
                   "Feller row 20001 field capacity: 0 is below 1"},
        Unplayable{"NegativePrice", "Feller", "*,20002,22,", "*,20002,-22,",
                   "Feller row 20002 field diamond_price: -22 is below 0"},
        Unplayable{"NegativeUpgradePrice", "PropertyCostData", "*,1,10,", "*,1,-10,",
                   "PropertyCostData row 1 field speed_cost: -10 is below 0"},
        Unplayable{"TreeWithoutHitPoints", "Tree", "*,101,50,", "*,101,0,",
                   "Tree row 101 field max_hp: 0 must be above 0"},
        Unplayable{"NegativeLevelReward", "LevelData", "*,1001,150,", "*,1001,-5,",
                   "LevelData row 1001 field gold_reward: -5 is below 0"},
        Unplayable{"MissingTable", "Music", nullptr, nullptr,
                   "Music: table file 'Data/Music.csv' does not exist or does not load"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableRules, ATableMissingFromAnOverrideFolderIsAFinding) {
    TableCopy copy("override");
    fs::remove(copy.Root() / "Data" / "Music.csv");
    const fs::path shipped = TC_ASSETS_DIR;
    // Music.csv still exists in the shipped root, yet the finding stands: an override folder with
    // its own Data/ is not filled up from the next root.
    auto findings = TableRules::CheckRoots({copy.Root(), shipped});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].table, "Music");
    EXPECT_NE(findings[0].message.find("missing from the override folder"), std::string::npos);
    // A root without a Data/ folder overrides no table.
    EXPECT_TRUE(TableRules::CheckRoots({copy.Root() / "Data", shipped}).empty());
    EXPECT_TRUE(TableRules::CheckRoots({shipped}).empty());
}

} // namespace
} // namespace tc::game
