/*
 * Runs the form manager against real files in a temporary folder and checks how forms are opened,
 * stacked, paused, reused and destroyed. The fixture writes probe layouts and an edited form
 * table, installs the UI into an engine context and builds a manager with four groups. Tests then
 * act through UIExtension or the manager and read the counters that ProbeForm keeps for each
 * callback. Files, tables and component types have to be in place before the manager is
 * instantiated and the first form is opened.
 */
#include "engine/ui/UIForm.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIInstall.h"
#include "game/data/DataManager.h"
#include "game/ui/TransitionForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormTypes.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tc;
using namespace tc::game;
namespace fs = std::filesystem;

namespace {

// A form that records what the manager calls.
class ProbeForm : public UGuiForm {
public:
    int inits = 0, opens = 0, closes = 0, pauses = 0, resumes = 0, covers = 0, reveals = 0, updates = 0,
        recycles = 0;
    // The base class runs first here, as it does in open, close and update, so a count goes up
    // after the real work is done.
    void OnInit(const std::any& u) override {
        UGuiForm::OnInit(u);
        ++inits;
        ++s_Inits;
    }
    // Shared by all probes, so it also counts instances a test holds no pointer to. It is not
    // reset between tests; compare differences.
    static inline int s_Inits = 0;
    void OnOpen(const std::any& u) override {
        UGuiForm::OnOpen(u);
        ++opens;
    }
    void OnClose(bool s, const std::any& u) override {
        UGuiForm::OnClose(s, u);
        ++closes;
        if (s)
            ++s_ShutdownCloses;
    }
    // Kept outside the instance because a form closed by a shutdown is destroyed before its own
    // counters could be read.
    static inline int s_ShutdownCloses = 0;
    // The callbacks from here to OnRecycle only count and do not call the base class.
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }
    void OnCover() override { ++covers; }
    void OnReveal() override { ++reveals; }
    void OnRecycle() override { ++recycles; }
    void OnUpdate(float e, float r) override {
        UGuiForm::OnUpdate(e, r);
        ++updates;
    }
    // Index 0 is the first entry of the layout's UIBindList, the canvas named Nested.
    int NestedOrder() const { return Bind<Canvas>(0)->SortingOrder(); }
    using UGuiForm::LocalPosOf;
};

// A probe layout: the root canvas at order 0 and a nested canvas at order 5.
const char* kProbeLayout = R"({
  "name": "Probe",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "ProbeForm"},
                 {"type": "UIBindList", "elements": ["Nested"]}],
  "children": [{"name": "Nested", "components": [{"type": "RectTransform"},
                                                 {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}]}]
})";

class UIFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_Dir = fs::temp_directory_path() / ("tc_ui_forms_" + std::to_string(::getpid()));
        fs::create_directories(m_Dir / "UI/UIForms");
        for (const char* name : {"MainMenuForm", "CharacterMergeForm", "CharacterShopForm", "QuitForm"})
            std::ofstream(m_Dir / "UI/UIForms" / (std::string(name) + ".json")) << kProbeLayout;
        // The shipped form table with the area complete dialog pointing at a layout that does not exist.
        fs::create_directories(m_Dir / "Data");
        {
            // The shipped table is edited as text, so the tests run with the real rows for groups
            // and pausing, and one row alone names a missing layout.
            std::ifstream shipped(fs::path(TC_ASSETS_DIR) / "Data/UIForm.csv");
            std::stringstream text;
            text << shipped.rdbuf();
            std::string table = text.str();
            const std::string row = ",16,AreaCompleteForm,";
            // If the shipped table no longer contains this text, find returns npos and replace
            // throws std::out_of_range. Change the searched text together with the table.
            table.replace(table.find(row), row.size(), ",16,NoSuchLayoutForm,");
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before LoadTables reads it.
            std::ofstream(m_Dir / "Data/UIForm.csv") << table;
        }
        // The temporary folder comes first so that the probe layouts and the edited table are
        // found in place of the shipped files. What it lacks, such as the layout of the transition
        // form, comes from the assets.
        context.resources.SetRoots({m_Dir, TC_ASSETS_DIR});
        ASSERT_TRUE(statics.LoadTables(context.resources));
        ui = InstallUI(context, {.paintPixels = false});
        anims = AnimationLibrary::Install(context);
        auto& registry = context.scene.Registry();
        // The layouts name their components by string, so the types have to be registered before a
        // prefab that uses them is instantiated.
        RegisterUIFormTypes(registry);
        registry.Register<ProbeForm>("ProbeForm");
        auto entry = Prefab::Parse("Entry", R"({"name": "Entry", "components": [{"type": "UIComponent",
            "groupHelperType": "UGuiGroupHelper",
            "groups": [{"name": "Banner", "depth": 1}, {"name": "Main", "depth": 2},
                       {"name": "Dialog", "depth": 3}, {"name": "Transition", "depth": 4}]}]})");
        forms = context.scene.Instantiate(*entry)->GetComponent<UIComponent>();
        ASSERT_NE(forms, nullptr);
        // The game's statics get the same manager that the tests use.
        statics.Set(forms);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    // Gives null when the form is not open, and also when it is open but not a ProbeForm.
    ProbeForm* Probe(UIFormId id) { return dynamic_cast<ProbeForm*>(UIExtension::GetUIForm(forms, id)); }

    // Members are destroyed in reverse order: the animation library and the UI system go before
    // the context they were installed into, and the statics outlive all three. Keep this order
    // when adding members.
    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui;
    std::unique_ptr<AnimationLibrary> anims;
    // Owned by the scene in context, not by the fixture.
    UIComponent* forms = nullptr;
    fs::path m_Dir;
};

TEST_F(UIFormTest, DepthIsGroupThenPositionThenAuthoredOrder) {
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm));
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterMergeForm));
    ProbeForm* menu = Probe(UIFormId::MainMenuForm);
    ProbeForm* merge = Probe(UIFormId::CharacterMergeForm);
    ASSERT_TRUE(menu && merge);
    // Second form (depth 1) of group 2.
    EXPECT_EQ(merge->Depth(), 20100);
    // The nested canvas keeps its authored order of 5 on top of the form's depth.
    EXPECT_EQ(merge->NestedOrder(), 20105);
    EXPECT_EQ(menu->Depth(), 20000);
    EXPECT_EQ(menu->NestedOrder(), 20005);

    // A group depth change moves both canvases by the same amount.
    forms->SetUIGroupDepth("Main", 3);
    EXPECT_EQ(merge->Depth(), 30100);
    EXPECT_EQ(merge->NestedOrder(), 30105);
    // Refocus brings the menu to the top; closing the merge board leaves it alone at depth 0.
    forms->RefocusUIForm(menu->GetUIForm());
    // The two forms swap positions: the menu is now at 1 and the merge board at 0.
    EXPECT_EQ(menu->Depth(), 30100);
    EXPECT_EQ(merge->Depth(), 30000);
    merge->Close();
    EXPECT_EQ(menu->Depth(), 30000);
    EXPECT_EQ(menu->NestedOrder(), 30005);
    // The group canvas draws at 10000 x its depth.
    auto* group = forms->GetUIGroup("Main")->Object()->GetComponent<Canvas>();
    EXPECT_EQ(group->SortingOrder(), 30000);
    EXPECT_TRUE(group->OverrideSorting());
}

TEST_F(UIFormTest, SingleInstanceFormsOpenOnceAndMissingRowsWarn) {
    auto first = UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm);
    ASSERT_TRUE(first);
    // The form is already open and its row allows one instance, so the second call returns an
    // empty result and leaves the first form alone.
    EXPECT_FALSE(UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm));
    EXPECT_EQ(forms->GetUIForms("UI/UIForms/MainMenuForm").size(), 1u);
    EXPECT_EQ(Probe(UIFormId::MainMenuForm)->opens, 1);
    // The value returned by a successful opening is the form's serial id.
    EXPECT_EQ(Probe(UIFormId::MainMenuForm)->GetUIForm()->SerialId(), *first);

    EXPECT_TRUE(UIExtension::HasUIForm(forms, UIFormId::MainMenuForm, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::MainMenuForm, "Dialog"));
    // An unknown group name is answered like a form that is not there.
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::MainMenuForm, "NoSuchGroup"));
    EXPECT_EQ(UIExtension::GetUIForm(forms, UIFormId::MainMenuForm, "NoSuchGroup"), nullptr);

    // Placed before the failing calls, because the messages they log are checked further down.
    LogCapture capture;
    EXPECT_FALSE(UIExtension::OpenUIForm(forms, 99));
    EXPECT_TRUE(capture.Contains("Can not load UI form '99' from data table."));
    EXPECT_FALSE(UIExtension::HasUIForm(forms, 99));
    EXPECT_EQ(UIExtension::GetUIForm(forms, 99), nullptr);
    // A row whose layout asset is missing opens nothing and says so.
    EXPECT_FALSE(UIExtension::OpenUIForm(forms, UIFormId::AreaCompleteForm));
    EXPECT_TRUE(capture.Contains("Open UI form failure"));
    // A missing manager is answered with an empty result as well.
    EXPECT_FALSE(UIExtension::OpenUIForm(nullptr, UIFormId::QuitForm));
}

TEST_F(UIFormTest, FormsThatPauseCoveredFormsPauseEverythingBelowInTheirGroup) {
    UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm);
    ProbeForm* menu = Probe(UIFormId::MainMenuForm);
    // A dialog in another group neither covers nor pauses the menu.
    UIExtension::OpenUIForm(forms, UIFormId::QuitForm);
    forms->UpdateForms(0.1f, 0.1f);
    EXPECT_EQ(menu->pauses + menu->covers, 0);
    // The menu is still updated while the dialog is open, which gives the count of 1 that the next
    // steps compare with.
    EXPECT_EQ(menu->updates, 1);

    UIExtension::OpenUIForm(forms, UIFormId::CharacterMergeForm); // pauses covered forms
    ProbeForm* merge = Probe(UIFormId::CharacterMergeForm);
    // Covering and pausing are separate callbacks; this opening triggers both, once each.
    EXPECT_EQ(menu->pauses, 1);
    EXPECT_EQ(menu->covers, 1);
    EXPECT_TRUE(menu->GetUIForm()->Paused());
    forms->UpdateForms(0.1f, 0.1f);
    // The count stays at 1 because a paused form gets no updates, while the merge board on top got
    // its first.
    EXPECT_EQ(menu->updates, 1);
    EXPECT_EQ(merge->updates, 1);

    UIExtension::OpenUIForm(forms, UIFormId::CharacterShopForm);
    EXPECT_EQ(merge->pauses, 1);
    EXPECT_EQ(menu->pauses, 1); // still paused, not paused twice

    Probe(UIFormId::CharacterShopForm)->Close();
    // Closing the shop resumes just the form directly below it. The merge board still pauses what
    // it covers, so the menu has to wait until that closes too.
    EXPECT_EQ(merge->resumes, 1);
    EXPECT_EQ(menu->resumes, 0);
    merge->Close();
    EXPECT_EQ(menu->resumes, 1);
    EXPECT_EQ(menu->reveals, 1);
    forms->UpdateForms(0.1f, 0.1f);
    // Updates reach the menu again after the resume.
    EXPECT_EQ(menu->updates, 2);
}

TEST_F(UIFormTest, CloseWithOrWithoutFadeClosesAtOnceAndTheInstanceIsReused) {
    // The first round asks for a fade and the second skips it; both must have closed the form when
    // Close returns, as no frame runs in between.
    for (bool ignoreFade : {false, true}) {
        UIExtension::OpenUIForm(forms, UIFormId::QuitForm);
        ProbeForm* quit = Probe(UIFormId::QuitForm);
        ASSERT_NE(quit, nullptr);
        quit->Close(ignoreFade);
        EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::QuitForm));
        // The pointer is still good after closing, since the manager hides the instance and keeps
        // it for the next opening.
        EXPECT_FALSE(quit->GetObject().ActiveSelf());
        // The counter adds up over both rounds because they use the same instance: 1 after the
        // first, 2 after the second.
        EXPECT_EQ(quit->closes, ignoreFade ? 2 : 1);
        EXPECT_EQ(quit->inits, 1); // the second opening reused the first instance
    }
}

// A form prepared ahead is initialised once, stays closed and hidden, and its first opening is
// that instance: opened, not initialised again. Preparing twice builds nothing more.
TEST_F(UIFormTest, APreparedFormOpensItsKeptInstanceWithoutAnotherInit) {
    // Earlier tests in the same process may have raised the shared counter, so only the growth
    // from here on counts.
    const int initsBefore = ProbeForm::s_Inits;
    ASSERT_TRUE(UIExtension::PrepareUIForm(forms, UIFormId::CharacterMergeForm));
    ASSERT_TRUE(UIExtension::PrepareUIForm(forms, UIFormId::CharacterMergeForm));
    EXPECT_EQ(ProbeForm::s_Inits - initsBefore, 1) << "one instance, initialised once";
    // A prepared form does not count as open.
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::CharacterMergeForm));

    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::CharacterMergeForm));
    ProbeForm* board = Probe(UIFormId::CharacterMergeForm);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ProbeForm::s_Inits - initsBefore, 1) << "the opening took the prepared instance";
    EXPECT_EQ(board->opens, 1);
    EXPECT_TRUE(board->GetObject().ActiveSelf());
    // Preparing a form that is already open succeeds without doing anything more.
    EXPECT_TRUE(UIExtension::PrepareUIForm(forms, UIFormId::CharacterMergeForm));
    EXPECT_EQ(ProbeForm::s_Inits - initsBefore, 1) << "an open form is not built again";
    LogCapture quiet;
    EXPECT_FALSE(UIExtension::PrepareUIForm(forms, UIFormId::AreaCompleteForm)) << "no layout for it here";
}

TEST_F(UIFormTest, AFormObjectDestroyedWhileOpenLeavesItsGroup) {
    UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm);
    UIExtension::OpenUIForm(forms, UIFormId::CharacterMergeForm);
    ProbeForm* menu = Probe(UIFormId::MainMenuForm);
    context.scene.Destroy(&Probe(UIFormId::CharacterMergeForm)->GetObject());
    // Destroy marks the object, and the flush carries it out. The group is checked after that.
    context.scene.FlushDestroyed();
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::CharacterMergeForm));
    EXPECT_EQ(forms->GetUIGroup("Main")->UIFormCount(), 1);
    EXPECT_EQ(menu->resumes, 1); // nothing covers the menu any more
    // The menu is back at position 0 of group 2, as if the board had been closed in the normal
    // way.
    EXPECT_EQ(menu->Depth(), 20000);
    // The manager itself may go first: the open menu closes as a shutdown, then goes with it.
    Handle<SceneObject> menuObject(&menu->GetObject());
    // Other tests may have left a count here, so it starts again from zero just before the manager
    // is destroyed.
    ProbeForm::s_ShutdownCloses = 0;
    context.scene.Destroy(&forms->GetObject());
    context.scene.FlushDestroyed();
    // The menu was the one form still open, so exactly one close with the shutdown flag is
    // expected.
    EXPECT_EQ(ProbeForm::s_ShutdownCloses, 1);
    // The handle can still be asked after the object is gone; the menu pointer must not be used
    // any more at this point.
    EXPECT_FALSE(menuObject.Alive());
}

// Effects parented to a form start where an element stands in the form's own space, whichever
// way the element is named; anything without a rectangle is the origin.
TEST_F(UIFormTest, LocalPosOfIsWhereAnElementStandsInTheFormsSpace) {
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::MainMenuForm));
    ProbeForm* menu = Probe(UIFormId::MainMenuForm);
    ASSERT_NE(menu, nullptr);
    Transform* found = menu->GetTransform().Find("Nested");
    ASSERT_NE(found, nullptr);
    SceneObject* nested = &found->Object();
    RectTransform* rect = RectTransform::Of(*nested);
    rect->SetAnchoredPosition({120.f, -80.f});
    // A frame runs first so that the positions are read after the regular update.
    context.RunFrame(1.0 / 60.0);
    // The nested element is anchored to the middle of the form, so its anchored position is also
    // its place in the form's space.
    const glm::vec3 expected(120.f, -80.f, 0.f);
    EXPECT_EQ(menu->LocalPosOf(0), expected);
    EXPECT_EQ(menu->LocalPosOf(nested), expected);
    EXPECT_EQ(menu->LocalPosOf(rect), expected);
    EXPECT_EQ(menu->LocalPosOf(rect->ReferencePosition()), expected);

    // This object has a plain Transform and no RectTransform.
    SceneObject* bare = context.scene.CreateObject("Bare", &menu->GetTransform());
    LogCapture quiet;
    // The bind list has one entry, so index 1 is already past its end.
    EXPECT_EQ(menu->LocalPosOf(1), glm::vec3(0.f)) << "no element bound there";
    EXPECT_EQ(menu->LocalPosOf(bare), glm::vec3(0.f));
    // The casts choose the overload; a bare nullptr would fit more than one pointer type.
    EXPECT_EQ(menu->LocalPosOf(static_cast<SceneObject*>(nullptr)), glm::vec3(0.f));
    EXPECT_EQ(menu->LocalPosOf(static_cast<RectTransform*>(nullptr)), glm::vec3(0.f));
}

TEST_F(UIFormTest, TransitionFormFadesAndClosesItselfAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(UIExtension::OpenUIForm(forms, UIFormId::TransitionForm));
    // This form uses its real class, so the Probe helper would return null for it.
    auto* transition = dynamic_cast<TransitionForm*>(UIExtension::GetUIForm(forms, UIFormId::TransitionForm));
    ASSERT_NE(transition, nullptr);
    EXPECT_FALSE(UIExtension::OpenUIForm(forms, UIFormId::TransitionForm));
    auto* group = transition->GetCanvasGroup();
    float peak = 0.0f;
    for (int frame = 0; frame < 88; ++frame) { // 1.47 s
        context.RunFrame(1.0 / 60.0);
        // The alpha is sampled once per frame, and the highest value may fall between two frames.
        // That is why the check below asks for more than 0.99 and not for exactly 1.
        peak = std::max(peak, group->Alpha());
    }
    EXPECT_TRUE(UIExtension::HasUIForm(forms, UIFormId::TransitionForm));
    EXPECT_GT(peak, 0.99f); // the screen was fully covered in the middle
    for (int frame = 0; frame < 4; ++frame)
        context.RunFrame(1.0 / 60.0);
    // 88 frames are 1.467 s and 92 frames 1.533 s, so the form has to close itself between these
    // two, around 1.5 s.
    EXPECT_FALSE(UIExtension::HasUIForm(forms, UIFormId::TransitionForm));
}

} // namespace
