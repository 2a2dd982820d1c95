/*
 * Tests the guide layer: a mask that blocks touches outside a hole around one control, guide forms
 * opened by id, and flags that record a finished guide. The fixture builds a canvas with one
 * button and puts the guide component on a separate object. Touches are checked by casting a ray
 * at a screen point and comparing the name of the topmost object hit. Form tests follow one
 * instance from opening to destruction, and flag tests use the preference store directly.
 */
#include "engine/app/EngineContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInstall.h"
#include "game/data/DataManager.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideMask.h"
#include "game/ui/BuyWorkerGuideForm.h"
#include "game/ui/CutBtnGuideForm.h"
#include "game/ui/MergeWorkerGuideForm.h"
#include "game/ui/UIFormTypes.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace tc;
using namespace tc::game;

namespace {

// The guide service on the project's own guide layouts, over a form with one button.
class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.resources.SetRoots({TC_ASSETS_DIR});
        ASSERT_TRUE(statics.LoadTables(context.resources));
        // Nothing is painted, since the tests look at hits and objects, not at pixels.
        ui = InstallUI(context, {.paintPixels = false});
        RegisterUIFormTypes(context.scene.Registry());

        SceneObject* form = context.scene.CreateObject("Form");
        form->AddComponent<RectTransform>();
        form->AddComponent<Canvas>()->SetSortingOrder(100);
        form->AddComponent<GraphicRaycaster>();
        button = context.scene.CreateObject("Button", &form->GetTransform());
        auto* rect = button->AddComponent<RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({200.f, 100.f});
        // The offset is from the screen centre at (360, 640), so the button's centre is at (460,
        // 340). Its size of 200 x 100 gives the bounds the mask test uses.
        rect->SetAnchoredPosition({100.f, -300.f});
        button->AddComponent<Image>();

        guide = context.scene.CreateObject("Entry")->AddComponent<GuideComponent>();
        // Runs one frame so that the new components are up before a test asks for the mask.
        Step();
    }
    void TearDown() override {
        // Objects go before the UI system their components work with.
        context.scene.DestroyAll();
        ui.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            context.RunFrame(1.f / 60.f);
    }
    std::string TopAt(glm::vec2 p) {
        // Collects again before the ray is cast, so a control moved or a mask played since the
        // last frame is already counted.
        ui->Collect();
        auto hits = ui->Events().RaycastAll(p);
        return hits.empty() ? "" : hits.front().object->Name();
    }

    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<UISystem> ui;
    SceneObject* button = nullptr;
    GuideComponent* guide = nullptr;
};

TEST_F(GuideTest, MaskPassesTouchesInsideItsHoleAndSwallowsTheRest) {
    GuideMask* mask = guide->CurrentGuideMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(GuideMask::Self, mask);
    // Closed until played: the button takes its touches.
    glm::vec2 centre{460.f, 340.f}; // the button: 360..560 x 290..390
    EXPECT_EQ(TopAt(centre), "Button");

    // With false the hole is the button's rectangle; with true, further down, it is a circle of
    // the given radius.
    mask->Play(RectTransform::Of(*button), false, 0.f);
    EXPECT_EQ(TopAt(centre), "Button");
    EXPECT_EQ(TopAt({370.f, 295.f}), "Button"); // inside a corner of the rectangle
    EXPECT_EQ(TopAt({350.f, 340.f}), "Mask");   // just left of it
    EXPECT_EQ(TopAt({100.f, 1100.f}), "Mask");

    // A circle of radius 60: the rectangle's corner is now covered, the centre still open.
    mask->Play(RectTransform::Of(*button), true, 60.f);
    // The offset (45, 45) is about 63.6 from the centre, beyond the radius of 60, while (0, 45) is
    // within it. Both lie inside the button, so the shape of the hole alone decides.
    EXPECT_EQ(TopAt(centre), "Button");
    EXPECT_EQ(TopAt(centre + glm::vec2(45.f, 45.f)), "Mask"); // inside the box, outside the circle
    EXPECT_EQ(TopAt(centre + glm::vec2(0.f, 45.f)), "Button");

    // The hole follows a control that moves.
    mask->Play(RectTransform::Of(*button), false, 0.f);
    // Moves the button's centre to (360 - 200, 640 + 300) = (160, 940) without playing the mask
    // again.
    RectTransform::Of(*button)->SetAnchoredPosition({-200.f, 300.f});
    EXPECT_EQ(TopAt(centre), "Mask");
    EXPECT_EQ(TopAt({160.f, 940.f}), "Button");

    mask->Close();
    EXPECT_EQ(TopAt({160.f, 940.f}), "Button");
    // With the mask closed, a point away from the button hits nothing at all.
    EXPECT_EQ(TopAt({100.f, 100.f}), "");
}

TEST_F(GuideTest, GuideFormsOpenOverTheirTargetOnceAndGoAwayWhenHidden) {
    struct Case {
        GuideFormID id;
        const char* label;
    };
    // Each guide is hidden before the next one opens, which is why the root is expected to have a
    // single child every time.
    for (Case c : {Case{GuideFormID::BuyWorkerGuideForm, "TAP TO BUY A CHARACTER"},
                   Case{GuideFormID::MergeWorkerGuideForm, "DRAG TWO EQUAL WORKERS TOGETHER"},
                   Case{GuideFormID::CutBtnGuideForm, "TAP TO START CUTTING"}}) {
        SCOPED_TRACE(int(c.id));
        auto* form =
            dynamic_cast<MaskGuideForm*>(guide->OpenGuide(c.id, MaskGuideArgs{{100.f, -300.f, 0.f}}));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(guide->HasGuideForm(c.id));
        EXPECT_EQ(&form->GetObject().GetTransform().Parent()->Object(),
                  &guide->GuideInstanceRoot()->Object());
        ASSERT_NE(form->Tips(), nullptr);
        // The position passed in the arguments ends up on the tips object.
        EXPECT_EQ(form->Tips()->LocalPosition(), glm::vec3(100.f, -300.f, 0.f));

        // A second open keeps the one instance.
        EXPECT_EQ(guide->OpenGuide(c.id, MaskGuideArgs{}), form);
        EXPECT_EQ(guide->GuideInstanceRoot()->ChildCount(), 1);

        // The handle can still be asked whether the object lives after it has been destroyed,
        // which the form pointer cannot.
        Handle<SceneObject> object(&form->GetObject());
        guide->HideGuide(c.id);
        // The service forgets the form at once; the object itself is checked after the next frame.
        EXPECT_FALSE(guide->HasGuideForm(c.id));
        Step();
        EXPECT_FALSE(object.Alive());
        // Hiding an id that is not open does nothing.
        guide->HideGuide(c.id);
    }
    // A guide with no table row opens nothing.
    EXPECT_EQ(guide->OpenGuide(GuideFormID::Undefined), nullptr);
}

TEST_F(GuideTest, DoneFlagsAreWrittenOnceAndOnlyTheirPresenceCounts) {
    PreferenceStore& prefs = context.Prefs();
    EXPECT_FALSE(GuideComponent::IsGuideDone(prefs, "QuickBuyGuide"));
    GuideComponent::MarkGuideDone(prefs, "QuickBuyGuide");
    EXPECT_TRUE(GuideComponent::IsGuideDone(prefs, "QuickBuyGuide"));
    // The stored value is 0, so testing the value for truth would read a finished guide as not
    // done. The default of -1 tells a written 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("QuickBuyGuide", -1), 0);
    // An old save that wrote 1 keeps its value: the flag is never rewritten.
    prefs.SetInt("MergeGuide", 1);
    GuideComponent::MarkGuideDone(prefs, "MergeGuide");
    EXPECT_EQ(prefs.GetInt("MergeGuide", -1), 1);
    EXPECT_TRUE(GuideComponent::IsGuideDone(prefs, "MergeGuide"));
}

} // namespace
