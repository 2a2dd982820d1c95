/*
 * Runs the layout validator against a small asset tree written to a temporary folder, where the
 * good references stand beside broken ones. The layout is passed in as parsed JSON, while the
 * sprite collection is checked by its resource path and read from the folder. Both checks append
 * to the same list of problems, and the test compares the texts exactly.
 */
#include "engine/ui/UILayoutValidator.h"
#include "engine/framework/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace tc;
namespace fs = std::filesystem;

namespace {

TEST(UILayoutValidatorTest, FindsEveryBrokenReferenceOfALayoutAndACollection) {
    // The process id in the folder name keeps test processes that run at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("tc_ui_validate_" + std::to_string(::getpid()));
    fs::create_directories(dir / "UI/Sprites");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // validator looks for it. The second "coin" repeats a name; "huge" breaks both the size and
    // the shape rule.
    std::ofstream(dir / "UI/Sprites/Icons.json") << R"({"sprites": [
        {"name": "coin", "size": [32, 32], "shapes": [{"shape": "circle"}]},
        {"name": "coin", "size": [32, 32]},
        {"name": "huge", "size": [4096, 8], "shapes": [{"shape": "blob"}]}]})";
    std::ofstream(dir / "UI/Clip.json") << "{}";
    Resources resources({dir});
    ComponentRegistry registry;
    UISystem::RegisterComponents(registry);
    UILayoutValidator validator(resources, registry);

    auto layout = nlohmann::json::parse(R"({
      "name": "Form",
      "components": [{"type": "RectTransform"}, {"type": "MysteryForm"},
                     {"type": "UIBindList", "elements": ["", "Top/Coin", "Top/Gone"]}],
      "children": [
        {"name": "Top", "components": [{"type": "ClipPlayerLike", "clips": ["UI/Clip", "UI/NoClip"]}],
         "children": [{"name": "Coin", "components": [{"type": "Image", "sprite": "UI/Sprites/Icons#coin"}]},
                      {"name": "Gem", "components": [{"type": "Image", "sprite": "UI/Sprites/Icons#gem"}]},
                      {"name": "Odd", "components": [{"type": "Image", "sprite": "coin"}]},
                      {"name": "Far", "components": [{"type": "Image", "sprite": "UI/Sprites/None#coin"}]}]},
        {"name": "List", "components": [{"type": "ScrollRect", "content": "Content"}]}
      ]})");
    std::vector<UILayoutValidator::Problem> problems;
    validator.CheckLayoutJson("UI/UIForms/Form", layout, problems);
    std::vector<std::string> lines;
    for (auto& p : problems)
        lines.push_back(p.where + ": " + p.message);
    // Vectors compare in order, so this also fixes the walk: an object's own components first,
    // then its children, depth first. Element 2 counts from zero and includes the empty entry,
    // which is not reported itself.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Form: unknown component type 'MysteryForm'",
                         "Form: bound element 2 ('Top/Gone') is missing",
                         "Form/Top: unknown component type 'ClipPlayerLike'",
                         "Form/Top: clip 'UI/NoClip' is missing",
                         "Form/Top/Gem: sprite 'gem' is not in 'UI/Sprites/Icons'",
                         "Form/Top/Odd: sprite 'coin' is not \"collection#name\"",
                         "Form/Top/Far: sprite collection 'UI/Sprites/None' is missing",
                         "Form/List: content 'Content' of ScrollRect is not below this object",
                     }));

    // The list is emptied so that the count below covers the collection alone.
    problems.clear();
    validator.CheckCollection("UI/Sprites/Icons", problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].message, "the name is used twice (lookups find the first)");
    EXPECT_EQ(problems[1].message, "size must be 1..2048 on both sides");
    EXPECT_EQ(problems[2].message, "unknown shape 'blob'");
    fs::remove_all(dir);
}

} // namespace
