// The quit and rate dialogs over the HUD: the pause they hold, the back key that waits for the
// scale-in, one close per opening, and the rating request reaching the host; the craft screen's
// dialogs open and close the same way without pausing.
#include "HudFixture.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/ui/CraftAreaForm.h"
#include "game/ui/CraftBuildForm.h"
#include "game/ui/QuitForm.h"
#include "game/ui/RateForm.h"
#include "game/ui/UIExtension.h"

using namespace tc;
using namespace tc::game;

namespace {

class DialogFormsTest : public HudFixture {
protected:
    void PressBack() {
        context.input.BackKey();
        Step();
        context.input.BeginFrame();
    }
    template <typename Form> Form* Shown(UIFormId id) {
        return dynamic_cast<Form*>(UIExtension::GetUIForm(forms, id));
    }
    SceneObject* Control(UIFormLogic* form, int index) {
        auto* list = form ? form->GetObject().GetComponent<UIBindList>() : nullptr;
        return list ? list->Get(index) : nullptr;
    }
};

TEST_F(DialogFormsTest, BackOnTheHudOffersToQuitAndTheBackKeyWaitsForTheScaleIn) {
    ASSERT_NE(OpenMainMenu(), nullptr);
    Step(60);
    PressBack();
    auto* quit = Shown<QuitForm>(UIFormId::QuitForm);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(flow->calls["PauseGame"], 1);
    EXPECT_FALSE(quit->BackKeyEnabled());

    // Still scaling in: the back key does nothing.
    Step(5);
    PressBack();
    EXPECT_EQ(Shown<QuitForm>(UIFormId::QuitForm), quit);
    EXPECT_FALSE(quit->IsCloseButtonClicked());

    StepSeconds(0.5f);
    EXPECT_TRUE(quit->BackKeyEnabled());
    PressBack();
    EXPECT_EQ(flow->calls["ResumeGame"], 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Shown<QuitForm>(UIFormId::QuitForm), nullptr);
    EXPECT_FALSE(context.quitRequested);
}

// Space's pause and the dialogs' pauses keep apart: the quit dialog's resume leaves the
// player's pause and its badge, Space does nothing under a dialog, and the badge follows the
// pause whoever ends it.
TEST_F(DialogFormsTest, TheQuitDialogCancelledWhileSpacePausedLeavesThePauseAndItsBadge) {
    MainMenuForm* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    Step(60);
    auto pressSpace = [&] {
        context.input.KeyPress("Space");
        Step();
        context.input.BeginFrame();
    };
    auto badgeShown = [&] {
        return menu->PausedBadge() && menu->PausedBadge()->ActiveInHierarchy();
    };
    ASSERT_FALSE(badgeShown());
    pressSpace();
    EXPECT_TRUE(flow->keyPaused);
    EXPECT_TRUE(badgeShown());

    PressBack();
    auto* quit = Shown<QuitForm>(UIFormId::QuitForm);
    ASSERT_NE(quit, nullptr);
    pressSpace();
    EXPECT_TRUE(flow->keyPaused) << "Space under the dialog is the dialog's, not the HUD's";
    StepSeconds(0.5f);
    PressBack();
    StepSeconds(0.5f);
    ASSERT_EQ(Shown<QuitForm>(UIFormId::QuitForm), nullptr);
    EXPECT_EQ(flow->calls["ResumeGame"], 1);
    EXPECT_TRUE(flow->keyPaused);
    EXPECT_TRUE(badgeShown());

    pressSpace();
    EXPECT_FALSE(flow->keyPaused);
    EXPECT_FALSE(badgeShown());
    // Ended elsewhere (a level reset): the badge goes at the next frame.
    pressSpace();
    ASSERT_TRUE(badgeShown());
    flow->keyPaused = false;
    Step();
    EXPECT_FALSE(badgeShown());
}

TEST_F(DialogFormsTest, NoAndCloseTappedQuicklyResumeOnceAndYesQuits) {
    UIExtension::OpenUIForm(forms, UIFormId::QuitForm);
    auto* quit = Shown<QuitForm>(UIFormId::QuitForm);
    ASSERT_NE(quit, nullptr);
    StepSeconds(0.5f);
    Click(Control(quit, QuitForm::BtnNo));
    Step();
    Click(Control(quit, QuitForm::BtnClose));
    Step();
    EXPECT_EQ(flow->calls["ResumeGame"], 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Shown<QuitForm>(UIFormId::QuitForm), nullptr);
    EXPECT_FALSE(context.quitRequested);

    UIExtension::OpenUIForm(forms, UIFormId::QuitForm);
    quit = Shown<QuitForm>(UIFormId::QuitForm);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(flow->calls["PauseGame"], 2);
    StepSeconds(0.5f);
    Click(Control(quit, QuitForm::BtnYes));
    Step();
    EXPECT_TRUE(context.quitRequested);
}

// Without the craft screen under them the dialogs stand alone: the back key waits for the
// scale-in and closes them once, after the scale-out; the game is never paused.
TEST_F(DialogFormsTest, TheCraftDialogsTakeTheBackKeyOnceOpenAndCloseOnce) {
    for (UIFormId id : {UIFormId::CraftAreaForm, UIFormId::CraftBuildForm}) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_TRUE(UIExtension::OpenUIForm(forms, id));
        auto* dialog = Shown<CraftDialogForm>(id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->BackKeyEnabled());
        Step(5);
        PressBack();
        EXPECT_EQ(Shown<CraftDialogForm>(id), dialog) << "still scaling in";
        StepSeconds(0.5f);
        ASSERT_TRUE(dialog->BackKeyEnabled());
        PressBack();
        EXPECT_FALSE(dialog->BackKeyEnabled());
        StepSeconds(0.2f);
        EXPECT_EQ(Shown<CraftDialogForm>(id), dialog) << "scaling out";
        StepSeconds(0.3f);
        EXPECT_EQ(Shown<CraftDialogForm>(id), nullptr);
    }
    EXPECT_EQ(flow->calls["PauseGame"], 0);
}

TEST_F(DialogFormsTest, RatingOpensTheStoreOnceAndIsRemembered) {
    UIExtension::OpenUIForm(forms, UIFormId::RateForm);
    auto* rate = Shown<RateForm>(UIFormId::RateForm);
    ASSERT_NE(rate, nullptr);
    StepSeconds(0.5f);
    Click(Control(rate, RateForm::BtnRate));
    Click(Control(rate, RateForm::BtnRate));
    Step();
    EXPECT_EQ(host->Count("internalRating"), 1);
    EXPECT_TRUE(context.Prefs().HasKey("AlreadyRated"));
    EXPECT_EQ(flow->calls["ResumeGame"], 1);
    // Closed at once, without the scale-out.
    EXPECT_EQ(Shown<RateForm>(UIFormId::RateForm), nullptr);
}

TEST_F(DialogFormsTest, RatingWithoutABridgeMakesThePlatformObjectFirst) {
    context.scene.Destroy(context.scene.Find("Platform"));
    Step();
    ASSERT_EQ(Platform::Instance(), nullptr);
    Platform::SetScene(&context.scene);
    Platform::Rating();
    Platform::SetScene(nullptr);
    ASSERT_NE(Platform::Instance(), nullptr);
    EXPECT_EQ(Platform::Instance()->GetObject().Name(), "Platform");
    EXPECT_TRUE(Platform::Instance()->GetObject().Persistent());
    EXPECT_EQ(host->Count("internalRating"), 1);
}

} // namespace
