#include "LevelTestWorld.h"

#include "game/data/DataManager.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"
#include "game/workers/FellerCrowdManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// Every form the level flow opens: from the HUD's buttons during play, or from the end of a
// level. A form that opens pauses the game (when it covers the level); one this build lacks
// leaves the game running, and at the end of a level play goes on to the next one.
struct FlowFormCase {
    const char* name;
    UIFormId form;
    bool atLevelEnd;
    // Puts the save where the flow leads to this form.
    std::function<void(PlayerData&, const DRThemeData&)> prepare;
    // The HUD's button for it, when the HUD opens it.
    const char* hudButton;
};

void Nothing(PlayerData&, const DRThemeData&) {}

void PrintTo(const FlowFormCase& c, std::ostream* os) {
    *os << c.name;
}

const FlowFormCase kCases[] = {
    {"merge board from the HUD", UIFormId::CharacterMergeForm, false, Nothing, "Background/Merge"},
    {"map from the HUD", UIFormId::MapForm, false, Nothing, "Background/Map"},
    {"craft screen from the HUD", UIFormId::CraftForm, false, Nothing, "Background/Craft"},
    {"merge board after a level", UIFormId::CharacterMergeForm, true, Nothing, nullptr},
    {"map after a theme's last level", UIFormId::MapForm, true,
     [](PlayerData& p, const DRThemeData& t) { p.SetCurrentThemeProgress(t.TotalLevelCount() - 1); },
     nullptr},
    {"craft tutorial after the fifth level", UIFormId::CraftForm, true,
     [](PlayerData& p, const DRThemeData&) {
         p.SetCurrentThemeLevel(4);
         p.SetCurrentThemeProgress(4);
     },
     nullptr},
    {"transition once every character is unlocked", UIFormId::TransitionForm, true,
     [](PlayerData& p, const DRThemeData&) { p.SetMaxUnlockedSkinLevel(29); }, nullptr},
};

class FlowFormTest : public ::testing::TestWithParam<FlowFormCase> {
protected:
    // Ends the level and collects its reward as a player would; then either the form holds the
    // paused game, or the next level starts.
    static void ExpectLevelEnd(LevelTestWorld& world, UIFormId form, bool built);
};

TEST_P(FlowFormTest, PausesOnlyWhenTheFormOpensAndOtherwisePlayGoesOn) {
    const FlowFormCase& c = GetParam();
    LogCapture log;
    auto store = std::make_shared<MemoryPreferenceStore>();
    // The rating prompt would cover the sixth level, which the craft case goes on to.
    store->SetInt("AlreadyRated", 1);
    LevelTestWorld world(store);
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    auto& game = world.Game();
    c.prepare(world.Player(), *game.CurrentThemeRow());
    // Workers out and the HUD set up for play.
    FellerCrowdManager& crowd = *game.GetFellerCrowdManager();
    ASSERT_TRUE(world.RunUntil([&] { return crowd.ActiveFellerCount() > 0; }, 600));
    const bool built = UIExtension::HasUIFormAsset(world.Context().resources, c.form);

    if (!c.atLevelEnd) {
        auto* menu = MainMenuForm::Find(GameEntry::UI);
        ASSERT_NE(menu, nullptr);
        world.Context().Prefs().SetInt("FirstLevelFinished", 1);
        world.Context().Prefs().SetInt("ShowCraftButton", 1);
        menu->PrepareForLevel(world.Context().Prefs());
        Transform* button = menu->GetObject().GetTransform().Find(c.hudButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Object().ActiveSelf(), built) << "a button only for a screen this build has";
        HudLevelFlow* flow = world.Context().scene.Service<HudLevelFlow>();
        ASSERT_NE(flow, nullptr);
        if (c.form == UIFormId::CharacterMergeForm)
            flow->ShowMergeForm();
        else if (c.form == UIFormId::MapForm)
            flow->ShowMapForm();
        else
            flow->ShowCraftForm();
        world.RunUntil([] { return false; }, 2);
        EXPECT_EQ(UIExtension::HasUIForm(GameEntry::UI, c.form), built);
        EXPECT_EQ(crowd.IsPaused(), built) << "paused exactly when the form opened";
    } else {
        ExpectLevelEnd(world, c.form, built);
    }
    if (!built) {
        // Named, so a case cannot pass through another branch's missing screen.
        const DRUIForm* row = DataManager::GetDRUIFormByID(static_cast<int>(c.form));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(log.Contains("asset name 'UI/UIForms/" + row->asset_name + "'"));
        EXPECT_TRUE(log.Contains("did not open; the game goes on without it."));
    }
}

void FlowFormTest::ExpectLevelEnd(LevelTestWorld& world, UIFormId form, bool built) {
    auto& game = world.Game();
    FellerCrowdManager& crowd = *game.GetFellerCrowdManager();
    GameFinishForm* finish = world.EndLevelUntilCollectable();
    ASSERT_NE(finish, nullptr);
    finish->OnGetButtonClick();
    // The routine takes a few seconds; a form that opens stays, a missing one leads to a new level.
    bool nextLevel = world.RunUntil([&] { return world.Stats().levelsStarted == 2; }, 60 * 8);
    const bool pausing = form != UIFormId::TransitionForm;
    if (built && pausing) {
        EXPECT_FALSE(nextLevel) << "the player leaves the form with its own button";
        EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI, form));
        EXPECT_TRUE(crowd.IsPaused());
    } else {
        EXPECT_TRUE(nextLevel) << "never left on an empty field";
        EXPECT_FALSE(game.IsLevelOver());
        EXPECT_FALSE(crowd.IsPaused());
        ASSERT_TRUE(world.RunUntil([&] { return crowd.ActiveFellerCount() > 0; }, 60 * 10))
            << "the workers of the next level come out";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormOfTheFlow, FlowFormTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FlowFormCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace tc::game
