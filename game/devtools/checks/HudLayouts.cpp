/*
 * Reads UI layouts as raw JSON and reports where they disagree with the index constants and
 * component names the form code relies on. Run holds a table with one row per form; CheckForm
 * loads that row's file, takes the list of element paths from the root's UIBindList, resolves the
 * paths with FindNode and tests the nodes found with HasComponent. The hint layout and the flying
 * pieces have no bind list, so Run tests them directly. Findings go into the report, and a broken
 * layout does not stop the ones after it.
 */
#include "engine/framework/Resources.h"
#include "game/devtools/ContentCheck.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/MainMenuForm.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

// The HUD's layouts bind what their forms expect: the form component on the root, one bound
// element per control in the forms' order, each carrying the component the form reads there; and
// the hint layout and the flying-piece templates exist.
namespace {

using tc::game::GameFinishForm;
using tc::game::MainMenuForm;

// Walks down by child names, one path segment per pass. For "Panel/Gold" the first pass takes
// "Panel" and moves start to 6; the second finds no further slash, takes "Gold" and leaves the
// loop. The root's own name is not part of the path, and an empty path gives the root itself. The
// result points into the caller's JSON, so it must not outlive it; null means some segment had no
// match.
const nlohmann::json* FindNode(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    // The <= lets a path ending in a slash run one more pass with an empty name, so "Panel/" does
    // not pass for "Panel".
    while (!path.empty() && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Reset on each pass, so a segment without a match ends the search instead of reusing the
        // node found for the segment before.
        const nlohmann::json* next = nullptr;
        if (node->contains("children") && (*node)["children"].is_array())
            for (const auto& child : (*node)["children"])
                if (child.value("name", std::string()) == name)
                    next = &child;
        if (!next)
            return nullptr;
        node = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

// Looks at the node's own components only, not at its children. A node with no components array
// counts as not having the type.
bool HasComponent(const nlohmann::json& node, const std::string& type) {
    if (!node.contains("components") || !node["components"].is_array())
        return false;
    for (const auto& c : node["components"])
        if (c.value("type", std::string()) == type)
            return true;
    return false;
}

// One row of the table. An index may appear several times in expected when the form needs several
// components on one element, as BtnSound does with Button and Image. Each index must lie from 0 to
// bindCount - 1, because CheckForm uses it to index the path list.
struct FormLayout {
    const char* path;
    const char* formType;
    int bindCount;
    std::vector<std::pair<int, const char*>> expected; // bind index -> component
};

class HudLayouts : public tc::game::ContentCheck {
public:
    std::string_view Name() const override { return "HudLayouts"; }
    void Run(const tc::game::ContentContext& context, tc::game::ContentReport& report) const override {
        // Indexes and counts come from the form classes, so reordering the controls there moves
        // these expectations along. A newly added control changes the count by itself but gets no
        // component test until it has an entry here.
        const FormLayout layouts[] = {
            {"UI/UIForms/MainMenuForm",
             "MainMenuForm",
             MainMenuForm::BindCount,
             {{MainMenuForm::BtnSound, "Button"},
              {MainMenuForm::BtnSound, "Image"},
              {MainMenuForm::BtnMerge, "Button"},
              {MainMenuForm::BtnMap, "Button"},
              {MainMenuForm::BtnCraft, "Button"},
              {MainMenuForm::UtmpGoldAmount, "Text"},
              {MainMenuForm::UtmpDiamondAmount, "Text"},
              {MainMenuForm::UtmpGoldAdd, "Text"},
              {MainMenuForm::UtmpDiamondAdd, "Text"},
              {MainMenuForm::TransGoldIcon, "RectTransform"},
              {MainMenuForm::TransDiamondIcon, "RectTransform"},
              {MainMenuForm::UtmpWorkerCount, "Text"},
              {MainMenuForm::TransUpgradeSpeed, "UpgradeButton"},
              {MainMenuForm::TransUpgradeCount, "UpgradeButton"},
              {MainMenuForm::TransUpgradeCapacity, "UpgradeButton"},
              {MainMenuForm::TransThemeProgress, "ThemeProgressItem"},
              {MainMenuForm::TransBossHPBar, "HPBar"},
              {MainMenuForm::TransBossHPBar, "Slider"},
              {MainMenuForm::TransEventBlock, "Image"},
              {MainMenuForm::TransBackground, "RectTransform"}}},
            {"UI/UIForms/GameFinishForm",
             "GameFinishForm",
             GameFinishForm::BindCount,
             {{GameFinishForm::BtnGet, "Button"},
              {GameFinishForm::BtnVideo, "Button"},
              {GameFinishForm::TransContainer, "RectTransform"},
              {GameFinishForm::TransDiamondPipe, "RectTransform"},
              {GameFinishForm::TransEventBlock, "Image"},
              {GameFinishForm::TransGet, "RectTransform"},
              {GameFinishForm::TransVideo, "RectTransform"},
              {GameFinishForm::UtmpDiamond, "Text"}}},
        };
        for (const FormLayout& layout : layouts)
            CheckForm(context, layout, report);

        // A layout that fails to load and one without the child both leave text null, so they
        // share one finding.
        auto hint = context.resources.LoadJson("UI/Hint", true);
        const nlohmann::json* text = hint ? FindNode(*hint, "Hint") : nullptr;
        if (!text || !HasComponent(*text, "Text"))
            report.Add("UI/Hint", "Hint", "", "the hint layout needs a child 'Hint' with a Text");
        for (const char* piece : {"CollectEffect/Coin", "CollectEffect/Diamond"}) {
            auto json = context.resources.LoadJson(piece, true);
            if (!json || !HasComponent(*json, "RectTransform"))
                report.Add(piece, "", "", "the flying piece template is missing or has no RectTransform");
        }
    }

private:
    // A missing root component is reported and the check goes on, since the bindings can still be
    // tested. A missing layout or a wrong bind count ends it, because nothing after that could be
    // resolved reliably.
    static void CheckForm(const tc::game::ContentContext& context, const FormLayout& layout,
                          tc::game::ContentReport& report) {
        auto root = context.resources.LoadJson(layout.path, true);
        if (!root) {
            report.Add(layout.path, "", "", "layout is missing");
            return;
        }
        if (!HasComponent(*root, layout.formType))
            report.Add(layout.path, "", "", std::string("root lacks the form component ") + layout.formType);
        // Stays empty when the root has no UIBindList, which then shows up below as binding 0
        // elements.
        std::vector<std::string> paths;
        if (root->contains("components"))
            for (const auto& c : (*root)["components"])
                if (c.value("type", std::string()) == "UIBindList" && c.contains("elements"))
                    paths = c["elements"].get<std::vector<std::string>>();
        // Must come before the loop: the indexes below go into paths without a range check. With a
        // differing count the positions may also have shifted, and each later element would bring
        // a misleading finding.
        if (static_cast<int>(paths.size()) != layout.bindCount) {
            report.Add(layout.path, "UIBindList", "",
                       "binds " + std::to_string(paths.size()) + " elements, the form reads " +
                           std::to_string(layout.bindCount));
            return;
        }
        for (const auto& [index, type] : layout.expected) {
            const std::string& path = paths[static_cast<std::size_t>(index)];
            const nlohmann::json* node = FindNode(*root, path);
            if (!node || !HasComponent(*node, type))
                report.Add(layout.path, path, "",
                           "bound element " + std::to_string(index) + " needs a " + std::string(type));
        }
    }
};

} // namespace

// The class lives in an unnamed namespace and can't be named from another source file, so this
// line has to stay in this one.
TC_CONTENT_CHECK(HudLayouts, HudLayouts)
