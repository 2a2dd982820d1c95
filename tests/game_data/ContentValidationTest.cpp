/*
 * Runs the content checks on the shipped assets and on deliberately damaged copies, and compares
 * the problem texts they report. Problems loads the content from a list of roots, runs the checks
 * and returns the texts; the shipped content must give none. The BrokenCopy tests change files in
 * a temporary folder and then call NewProblems, which lays that folder over the shipped assets and
 * keeps what the change added, so every edit has to come before that call. The last test looks at
 * the list of assets the content refers to.
 */
#include "engine/framework/Resources.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/ReferencedAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace tc::game {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Problems(std::vector<fs::path> roots) {
    Resources resources(std::move(roots));
    auto context = ContentContext::Load(resources);
    auto report = ContentCheckRegistry::WithAllChecks().Run(context);
    // Comes after the checks have run on the loaded tables, so that the next load starts without
    // this one's data.
    DataManager::Reset();
    std::vector<std::string> texts;
    for (auto& problem : report.Problems())
        texts.push_back(problem.Text());
    return texts;
}

TEST(ContentValidation, ShippedContentHasNoDanglingReference) {
    auto problems = Problems(Resources::DefaultRoots());
    for (auto& text : problems)
        ADD_FAILURE() << text;
}

// Gives each test a fresh copy of the table, config and level folders to damage, and removes it
// afterwards. The tests write to this copy and not to the shipped assets.
class BrokenCopy : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Whatever an earlier run left under the same name is cleared first.
        m_Root = fs::temp_directory_path() / ("tc-validate-" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // Other folders, such as Trees, come from the shipped roots unless a test writes its own
        // files here.
        for (const char* folder : {"Data", "Config", "LevelData"})
            fs::copy(fs::path(TC_ASSETS_DIR) / folder, m_Root / folder, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    // Replaces the first occurrence of `from` in a table file.
    void Edit(const char* table, const std::string& from, const std::string& to) {
        fs::path file = m_Root / "Data" / (std::string(table) + ".csv");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        auto at = s.find(from);
        // Catches an edit that would silently do nothing once the tables change. The failure ends
        // Edit alone, so the test goes on with the file untouched.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << s;
    }

    // The problems of the copy (laid over the project's assets) that the shipped content does not have.
    std::vector<std::string> NewProblems() {
        auto roots = Resources::DefaultRoots();
        auto baseline = Problems(roots);
        // Put in front, and only after the baseline is taken, so that a file in the copy wins over
        // the shipped one of the same path.
        roots.insert(roots.begin(), m_Root);
        std::vector<std::string> added;
        for (auto& text : Problems(roots))
            if (std::find(baseline.begin(), baseline.end(), text) == baseline.end())
                added.push_back(text);
        return added;
    }

    fs::path m_Root;
};

TEST_F(BrokenCopy, EachDanglingReferenceIsNamedByTableRowAndField) {
    Edit("LevelData", ",Level03,", ",Level99,");
    // Replacing the leading * takes the row out of the table, so an id the code names is left
    // without a row.
    Edit("Effect", "*,40005,", "#,40005,");
    // A cap of 60 levels needs 59 prices, one for each step up, but the cost table has 30.
    Edit("ThemeData", "*,5,27,", "*,5,60,");
    Edit("Flurry", "*,10002,level_complete,level,{0}", "*,10002,level_complete,level,done");
    // The last number is how many tasks the area has from 101 on: 8 tasks end at 108, while 9
    // reach 109, which has no row.
    Edit("AreaData", ",101,8", ",101,9");
    Edit("LevelData", ",SpringForest_Level02,", ",Spring_L2,");
    // A row the code has no id for.
    Edit("Sound", "*,10011,", "*,10012,sfx_extra,64,false,1,0,50\n*,10011,");
    auto problems = NewProblems();
    auto has = [&](const std::string& text) {
        return std::find(problems.begin(), problems.end(), text) != problems.end();
    };
    EXPECT_TRUE(has("LevelData row 1003 field level_config_name: asset 'LevelData/SpringForest/Level99' "
                    "(level-data) does not exist"));
    EXPECT_TRUE(has("Effect row 40005 field id: missing row; EffectId names it"));
    EXPECT_TRUE(has("Sound row 10012 field id: no SoundId value names this row"));
    EXPECT_TRUE(has("Sound row 10012 field asset_name: asset 'Sound/sfx_extra' (sound) does not exist"));
    EXPECT_TRUE(
        has("PropertyCostData field speed_cost: has 30 prices; ThemeData row 5 max_speed_level needs 59"));
    EXPECT_TRUE(has("Flurry row 10002 field value: needs the {0} placeholder its call fills"));
    EXPECT_TRUE(has("AreaData row 1 field task_start_index: task 109 has no CraftTaskData row"));
    EXPECT_TRUE(has("LevelData row 1002 field path_asset: is 'Spring_L2' but the level asset's path_asset is "
                    "'SpringForest_Level02'"));
    // Seven edits give eight problems, because the added Sound row has both an unknown id and a
    // missing asset. The count also proves that nothing else is reported.
    EXPECT_EQ(problems.size(), 8u) << testing::PrintToString(problems);
}

TEST_F(BrokenCopy, AnUnknownColumnOrBadCellNamesTheTable) {
    Edit("Tree", "*,id,max_hp,", "*,id,maxhp,");
    Edit("MergeSlot", "*,12,13", "*,12,thirteen");
    Edit("Sound", "*,10011,", "*,10011,\"");
    auto problems = NewProblems();
    auto has = [&](const std::string& text) {
        return std::find(problems.begin(), problems.end(), text) != problems.end();
    };
    EXPECT_TRUE(has("Tree row header field maxhp: column matches no field of DRTree"));
    EXPECT_TRUE(
        has("MergeSlot: cell does not convert: fieldinfo=unlock_level fieldinfoValue=thirteen  ID 12"));
}

TEST_F(BrokenCopy, UnplayableWorkersAndAMissingSpriteAreNamed) {
    Edit("Feller", "*,20001,20,character_01,3,3,", "*,20001,20,character_99,nan,0,");
    auto problems = NewProblems();
    // Three bad cells give four problems: nan does not convert, and the speed then also fails the
    // range check as 0. The order of the texts is compared too.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "Feller row 20001 field speed: 0 must be above 0",
                  "Feller row 20001 field workers: 0 is below 1",
                  "Feller: cell does not convert: fieldinfo=speed fieldinfoValue=nan  ID 20001",
                  "UI/Sprites/CharacterSprites row character_99: sprite is missing (named by Feller "
                  "row 20001 field sprite_name)",
              }));
}

TEST_F(BrokenCopy, ATreeTemplateNamingNoRowIsReported) {
    fs::create_directories(m_Root / "Trees");
    // The Tree component sits on a child, so the check has to look below the template's root to
    // find 777.
    std::ofstream(m_Root / "Trees" / "Spring_Birch.json")
        << R"({"name": "Spring_Birch", "children": [{"name": "Model", "components": [{"type": "Tree", "m_Id": 777}]}]})";
    // The counterpart: its id has a row, so the check must stay quiet about it.
    std::ofstream(m_Root / "Trees" / "Spring_Oak.json")
        << R"({"name": "Spring_Oak", "components": [{"type": "Tree", "m_Id": 102}]})";
    auto problems = NewProblems();
    // (Other checks may judge these minimal templates too; only the row ids matter here.)
    EXPECT_NE(
        std::find(problems.begin(), problems.end(), "Trees/Spring_Birch field m_Id: 777 has no Tree row"),
        problems.end());
    for (auto& text : problems)
        EXPECT_EQ(text.find("Spring_Oak field m_Id"), std::string::npos) << text;
}

TEST_F(BrokenCopy, AMisspeltOrUnknownPrefabKeyIsNamedWithItsFileAndPath) {
    fs::create_directories(m_Root / "Trees");
    auto tree = nlohmann::json::parse(std::ifstream(fs::path(TC_ASSETS_DIR) / "Trees" / "Spring_Oak.json"));
    auto& fields = tree["components"][0];
    ASSERT_EQ(fields["type"], "Tree");
    // The value is copied to the misspelt key before the right one is erased, so only the name is
    // wrong. The misspelling is close enough to a known key to earn a suggestion; colour below is
    // not.
    fields["m_TreePartIdleDuraton"] = fields["m_TreePartIdleDuration"];
    fields.erase("m_TreePartIdleDuration");
    tree["children"][0]["colour"] = "red";
    std::ofstream(m_Root / "Trees" / "Spring_Oak.json") << tree.dump();
    auto problems = NewProblems();
    const std::string child = tree["children"][0]["name"];
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "Trees/Spring_Oak row Spring_Oak (Tree) field m_TreePartIdleDuraton: unknown key; "
                  "did you mean 'm_TreePartIdleDuration'?",
                  "Trees/Spring_Oak row Spring_Oak/" + child + " field colour: unknown key",
              }));
}

TEST_F(BrokenCopy, AnAreaBoundThatSplitsTheTreesWronglyIsReported) {
    fs::path file = m_Root / "LevelData" / "SpringForest" / "Level01.json";
    auto level = nlohmann::json::parse(std::ifstream(file));
    level["areaBoundZ"][0] = 2.0;
    std::ofstream(file, std::ios::trunc) << level.dump();
    auto problems = NewProblems();
    // The loop below would pass on an empty list, so this makes sure that something was reported.
    // In the loop, rfind from position 0 tests whether a text starts with the prefix.
    ASSERT_FALSE(problems.empty());
    for (auto& text : problems)
        EXPECT_EQ(text.rfind("LevelData/SpringForest/Level01 row tree ", 0), 0u) << text;
    EXPECT_NE(
        std::find(problems.begin(), problems.end(),
                  "LevelData/SpringForest/Level01 row tree 2 field areaBoundZ: falls in area 1 but does not "
                  "stand between its truck and the next"),
        problems.end())
        << testing::PrintToString(problems);
}

TEST_F(BrokenCopy, ATruckThatWaitsOutOfTheCamerasViewIsReported) {
    fs::path file = m_Root / "LevelData" / "SpringForest" / "Level02.json";
    auto level = nlohmann::json::parse(std::ifstream(file));
    // Area 0: the truck stops where it used to, half past the right edge; area 1: the camera looks
    // at the trees from so close that the truck below them drops out of the view.
    level["areas"][0]["truckTargetPos"][0] = 7.0;
    level["areas"][1]["cameraPos"][1] = 12.0;
    std::ofstream(file, std::ios::trunc) << level.dump();
    auto problems = NewProblems();
    // The two changes may upset other checks as well, so just the messages about the truck's
    // framing are kept. They are expected in area order.
    std::vector<std::string> framing;
    for (auto& text : problems)
        if (text.find("field cameraPos: shows the loaded truck") != std::string::npos)
            framing.push_back(text);
    ASSERT_EQ(framing.size(), 2u) << testing::PrintToString(problems);
    EXPECT_EQ(framing[0].rfind("LevelData/SpringForest/Level02 row area 0 ", 0), 0u) << framing[0];
    EXPECT_EQ(framing[1].rfind("LevelData/SpringForest/Level02 row area 1 ", 0), 0u) << framing[1];
}

TEST_F(BrokenCopy, AViewThatRunsPastTheGroundIsReported) {
    fs::path file = m_Root / "LevelData" / "SpringForest" / "Level03.json";
    auto level = nlohmann::json::parse(std::ifstream(file));
    // The ground stops at z 40: the first area's view and the drag near it stay on it, the rest
    // look past its end.
    auto& decorations = level["enviromentSpawnDatas"];
    // erase returns the iterator to the element after the removed one, so the loop steps by it + 1
    // only when nothing was removed. Ground pieces at z 40 or less stay.
    for (auto it = decorations.begin(); it != decorations.end();)
        it = (*it)["name"] == "Spring_Ground" && (*it)["postion"][2] > 40.0 ? decorations.erase(it) : it + 1;
    std::ofstream(file, std::ios::trunc) << level.dump();
    std::vector<std::string> stands;
    for (auto& text : NewProblems()) {
        const std::string prefix = "LevelData/SpringForest/Level03 row ";
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_NE(text.find("field enviromentSpawnDatas: the screen at viewport"), std::string::npos) << text;
        // Cuts out what stands between the prefix and the field name, so a text with 'row area 1
        // field' gives 'area 1'.
        stands.push_back(text.substr(prefix.size(), text.find(" field ") - prefix.size()));
    }
    EXPECT_EQ(stands, (std::vector<std::string>{"area 1", "area 2", "dragged to x -4.0, z 9.0",
                                                "dragged to x 6.0, z 9.0"}));
}

TEST(ReferencedAssets, ListEveryKindOnceWithItsSource) {
    Resources resources({TC_ASSETS_DIR});
    auto context = ContentContext::Load(resources);
    auto assets = ReferencedAssets::Collect(context);
    // The collected list is still used after this, but the tables are not.
    DataManager::Reset();
    auto find = [&](const std::string& path) {
        return std::find_if(assets.begin(), assets.end(), [&](auto& a) { return a.path == path; });
    };
    auto truck = find("Truck/Truck_Spring");
    ASSERT_NE(truck, assets.end());
    EXPECT_EQ(truck->referencedBy, "ThemeData row 1 field truck_asset_name");
    EXPECT_NE(find("PathfindingGraph/SpringForest_Level01"), assets.end());
    EXPECT_NE(find("Trees/Spring_Birch"), assets.end());
    EXPECT_NE(find("Trees/VideoTree"), assets.end());
    EXPECT_NE(find("Character/Worker30"), assets.end());
    EXPECT_NE(find("Effect/fx_squad_spawn"), assets.end());
    // A path must have a single entry, however many places refer to it.
    EXPECT_EQ(
        std::count_if(assets.begin(), assets.end(), [](auto& a) { return a.path == "Trees/Spring_Birch"; }),
        1);
}

} // namespace
} // namespace tc::game
