#include "MergeFormFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/GuideMask.h"
#include "game/ui/MergeParachute.h"
#include "game/ui/MergeWorkerGuideForm.h"

using namespace tc;
using namespace tc::game;

namespace {

TEST_F(MergeFormFixture, FirstOpeningGivesAFreeCharacterAndRunsTheQuickBuyTutorial) {
    BigInteger diamonds = player->Diamond();
    CharacterMergeForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Slots().size(), 12u);

    // One character of the quick-buy level in the first free cell, free, priced at the quick buy.
    MergeSlot* first = manager->GetEmptySlot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Code(0), manager->CurrentQuickBuySkinIndex);
    EXPECT_FALSE(Cell(0).IsEmpty());
    EXPECT_EQ(player->Diamond(), diamonds);
    EXPECT_EQ(player->CharacterBuyTimes[0], 0);
    EXPECT_EQ(player->MergeSlotCharacterPrice[0], manager->CurrentQuickBuyPrice.ToString());
    EXPECT_TRUE(context.Prefs().HasKey("SpawnFirstFreeCharacter"));
    EXPECT_FALSE(flow.mainCamera);

    // The quick-buy guide is up, the back key and the offline reward stay locked.
    EXPECT_TRUE(GameEntry::Guide->HasGuideForm(GuideFormID::BuyWorkerGuideForm));
    EXPECT_TRUE(GameEntry::Guide->CurrentGuideMask()->IsPlaying());
    EXPECT_FALSE(form->IsBackKeyEnabled());
    EXPECT_TRUE(flow.offlineLocked);
    context.input.BackKey();
    Step();
    EXPECT_EQ(flow.continues, 0);
    EXPECT_NE(Form(), nullptr);

    // The mask swallows a press on the start button but lets the quick buy through.
    ClickOn(form->Bound(CharacterMergeForm::BtnStart));
    EXPECT_FALSE(form->IsStartClicked());
    player->AddDiamond(BigInteger(1000));
    ClickOn(form->Bound(CharacterMergeForm::BtnQuickBuy));
    EXPECT_EQ(Code(1), manager->CurrentQuickBuySkinIndex);
    EXPECT_TRUE(context.Prefs().HasKey("QuickBuyGuide"));
    EXPECT_FALSE(GameEntry::Guide->HasGuideForm(GuideFormID::BuyWorkerGuideForm));
    // ... and the merge tutorial follows.
    EXPECT_TRUE(GameEntry::Guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm));
    EXPECT_TRUE(GameEntry::Guide->CurrentGuideMask()->IsPlaying());
    // Its hand acts the drag out: near the first character early in the cycle, near the second
    // one later, whichever way the cells lie.
    SceneObject* hand = context.scene.Find("GuideRoot/Forms/MergeWorkerGuideForm/Tips/Hand");
    ASSERT_NE(hand, nullptr);
    auto nearer = [&](int a, int b) {
        glm::vec2 h = CentreOf(hand);
        return glm::distance(h, CentreOf(&Cell(a).GetObject())) <
               glm::distance(h, CentreOf(&Cell(b).GetObject()));
    };
    StepSeconds(0.1f * MergeWorkerGuideForm::DragCycleSeconds);
    EXPECT_TRUE(nearer(0, 1));
    StepSeconds(0.65f * MergeWorkerGuideForm::DragCycleSeconds);
    EXPECT_TRUE(nearer(1, 0));

    // The first merge ends it, adds a cell and, once the form above closes, points at start.
    int layout = player->MergeSlotLayoutConfigIndex();
    Drag(1, CentreOf(&Cell(0).GetObject()));
    EXPECT_EQ(Code(0), manager->CurrentQuickBuySkinIndex + 1);
    EXPECT_EQ(Code(1), -1);
    EXPECT_TRUE(context.Prefs().HasKey("MergeGuide"));
    EXPECT_FALSE(GameEntry::Guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm));
    // One cell for the new maximum (slot 5 opens at level 1), one for the end of the tutorial.
    EXPECT_EQ(player->MergeSlotLayoutConfigIndex(), layout + 2);
    form->OnResume();
    EXPECT_TRUE(GameEntry::Guide->HasGuideForm(GuideFormID::CutBtnGuideForm));
}

TEST_F(MergeFormFixture, DragAndDropMovesSwapsMergesDeletesOrDoesNothing) {
    SkipTutorials();
    struct Case {
        const char* name;
        int dropOn; // cell index, -1 trash can, -2 nowhere
        std::vector<int> before;
        std::vector<int> after; // codes of cells 0..3
        int refund;
    };
    const std::vector<Case> cases = {
        {"onto an empty cell", 3, {0, 1, 2}, {-1, 1, 2, 0}, 0},
        {"onto another level swaps", 1, {0, 1, 2}, {1, 0, 2, -1}, 0},
        {"onto the same level merges", 1, {2, 2, 0}, {-1, 3, 0, -1}, 0},
        {"onto its own cell", 0, {0, 1, 2}, {0, 1, 2, -1}, 0},
        {"onto the trash can", -1, {0, 1, 2}, {-1, 1, 2, -1}, 3},
        {"onto nothing", -2, {0, 1, 2}, {0, 1, 2, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMergeForm* form = Open();
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 12; ++i)
            if (!Cell(i).IsEmpty())
                manager->DeleteCharacter(Cell(i));
        player->SetDiamond(BigInteger(0));
        for (int level : c.before) {
            MergeSlot* slot = manager->GetEmptySlot();
            manager->BuyCharacter(*slot, level, CharacterMergeManager::Payment::Free, true);
            player->MergeSlotCharacterPrice[std::size_t(slot->SlotIndex())] = "5";
        }
        // The board reads the edited save as it does at each opening.
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        player->SetDiamond(BigInteger(0));
        glm::vec2 to = c.dropOn >= 0    ? CentreOf(&Cell(c.dropOn).GetObject())
                       : c.dropOn == -1 ? CentreOf(form->Bound(CharacterMergeForm::ImgTrashCan))
                                        : glm::vec2(-50.f, -50.f);
        // While dragging: the cell is frozen, equal levels are highlighted, the drag image follows.
        glm::vec2 p = CentreOf(&Cell(0).GetObject());
        ui->Events().PointerDown(p);
        Step();
        EXPECT_TRUE(form->IsDragging());
        EXPECT_TRUE(Cell(0).IsFreezed());
        for (int i = 1; i < int(c.before.size()); ++i)
            EXPECT_EQ(Cell(i).IsHighlighted(), c.before[std::size_t(i)] == c.before[0]) << i;
        EXPECT_TRUE(form->Bound(CharacterMergeForm::ImgDragImage)->ActiveSelf());
        ui->Events().PointerMove(to);
        Step();
        ui->Events().PointerUp(to);
        Step();

        EXPECT_FALSE(form->IsDragging());
        EXPECT_FALSE(Cell(0).IsFreezed());
        EXPECT_FALSE(form->Bound(CharacterMergeForm::ImgDragImage)->ActiveSelf());
        for (int i = 0; i < 12; ++i)
            EXPECT_FALSE(Cell(i).IsHighlighted());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Code(i), c.after[std::size_t(i)]) << "cell " << i;
        EXPECT_EQ(player->Diamond(), BigInteger(c.refund));
        form->Close();
        Step();
    }
}

TEST_F(MergeFormFixture, StartChangesTheSkinAndContinuesOrGoesThroughTheTransition) {
    SkipTutorials();
    player->SetMaxUnlockedSkinLevel(2);
    player->SetCurrentSkin(0);

    // Not finished: the chosen level is worn at once and the level goes on; a second press is ignored.
    CharacterMergeForm* form = Open();
    EXPECT_TRUE(form->IsBackKeyEnabled());
    ClickOn(form->Bound(CharacterMergeForm::BtnRight));
    ClickOn(form->Bound(CharacterMergeForm::BtnRight));
    ClickOn(form->Bound(CharacterMergeForm::BtnRight)); // stays at the maximum
    EXPECT_EQ(form->SelectedLevel(), 2);
    ClickOn(form->Bound(CharacterMergeForm::BtnStart));
    ClickOn(form->Bound(CharacterMergeForm::BtnStart));
    EXPECT_EQ(player->CurrentSkin(), 2);
    EXPECT_TRUE(flow.changedSkin);
    ASSERT_EQ(flow.skinChanges.size(), 1u);
    EXPECT_EQ(flow.skinChanges[0], manager->CharacterRow(2)->id);
    EXPECT_EQ(flow.continues, 1);
    EXPECT_TRUE(flow.mainCamera);
    StepSeconds(0.4f);
    EXPECT_EQ(Form(), nullptr);

    // Finished level, same skin (the back key acts as start): the transition, then after 0.5 s
    // the next level and the close.
    flow.gameOver = true;
    form = Open();
    context.input.BackKey();
    Step();
    EXPECT_FALSE(flow.changedSkin);
    EXPECT_EQ(flow.skinChanges.size(), 1u);
    EXPECT_TRUE(UIExtension::HasUIForm(forms, UIFormId::TransitionForm));
    EXPECT_TRUE(form->IsDelayedClosing());
    EXPECT_EQ(flow.continues, 1);
    StepSeconds(0.3f);
    EXPECT_NE(Form(), nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(flow.continues, 2);
    EXPECT_EQ(Form(), nullptr);
}

// The slide-out leaves the board a width to the right; the next opening slides in from there, as
// the first did, not from a width further (half the slide off the screen, the rest twice as fast).
TEST_F(MergeFormFixture, EveryOpeningSlidesTheBoardInFromOneWidthToTheRight) {
    SkipTutorials();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(::testing::Message() << "opening " << opening);
        UIExtension::OpenUIForm(forms, UIFormId::CharacterMergeForm);
        Step();
        CharacterMergeForm* form = Form();
        ASSERT_NE(form, nullptr);
        RectTransform* background = RectTransform::Of(*form->Bound(CharacterMergeForm::TransBackground));
        ASSERT_NE(background, nullptr);
        const float width = background->Size().x;
        EXPECT_GT(background->AnchoredPosition().x, 0.5f * width) << "starts off to the right";
        EXPECT_LE(background->AnchoredPosition().x, width) << "no further than a width";
        StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(background->AnchoredPosition().x, 0.f);
        ClickOn(form->Bound(CharacterMergeForm::BtnStart));
        StepSeconds(0.4f);
        ASSERT_EQ(Form(), nullptr);
    }
}

TEST_F(MergeFormFixture, QuickBuyRefusalsAndTheHintCount) {
    SkipTutorials();
    CharacterMergeForm* form = Open();
    // Too few diamonds: hint, the shop is asked for, nothing bought.
    player->SetDiamond(BigInteger(0));
    ClickOn(form->Bound(CharacterMergeForm::BtnQuickBuy));
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "NOT ENOUGH DIAMONDS");
    EXPECT_EQ(manager->GetEmptySlot()->SlotIndex(), 0);
    // The shop it opens covers the board; close it again.
    if (UGuiForm* shop = UIExtension::GetUIForm(forms, UIFormId::CharacterShopForm)) {
        UIExtension::CloseUIForm(forms, shop);
        Step();
    }
    // Board full: "SPACE IS FULL".
    while (MergeSlot* slot = manager->GetEmptySlot())
        manager->BuyCharacter(*slot, 0, CharacterMergeManager::Payment::Free, true);
    player->SetDiamond(BigInteger(100000));
    ClickOn(form->Bound(CharacterMergeForm::BtnQuickBuy));
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "SPACE IS FULL");
    form->Close();
    Step();

    // The hand shows while the count is 0..9 (affordable, a free cell), the count grows every time.
    for (int i = 0; i < 12; ++i)
        player->SetMergeSlotInfo(i, i < 4 ? -1 : -2, "0");
    context.Prefs().SetInt("CharacterMergeFormShowTimes", 9);
    form = Open();
    EXPECT_TRUE(form->IsHandShown());
    EXPECT_EQ(context.Prefs().GetInt("CharacterMergeFormShowTimes"), 10);
    form->Close();
    Step();
    form = Open();
    EXPECT_FALSE(form->IsHandShown());
    EXPECT_EQ(context.Prefs().GetInt("CharacterMergeFormShowTimes"), 11);
}

TEST_F(MergeFormFixture, ParachuteFloatsDownPaysAfterItsVideoOrGoesAwayAfterTwentySeconds) {
    SkipTutorials();
    host->videoReady = true;
    manager->IsParachuteAvailable = true;
    CharacterMergeForm* form = Open();
    Step();
    ASSERT_TRUE(form->IsParachuteActive());
    SceneObject* parachute = form->Bound(CharacterMergeForm::BtnParachute);
    EXPECT_TRUE(parachute->ActiveSelf());
    StepSeconds(10.f);
    EXPECT_TRUE(parachute->ActiveSelf());
    EXPECT_LT(parachute->GetTransform().LocalPosition().y, form->ParachutePath().front().y);

    // Unpressed for the whole flight: gone, and the timer starts over.
    manager->IsParachuteAvailable = false;
    StepSeconds(10.5f);
    EXPECT_FALSE(form->IsParachuteActive());
    EXPECT_FALSE(parachute->ActiveSelf());
    EXPECT_TRUE(manager->IsParachuteTimerRunning());

    // Pressed and watched: the reward is paid once and the parachute goes.
    manager->IsParachuteAvailable = true;
    host->autoWatchVideos = true;
    Step(2);
    ASSERT_TRUE(form->IsParachuteActive());
    BigInteger before = player->Diamond();
    BigInteger reward = manager->ParachuteReward();
    ClickOn(parachute);
    Step();
    EXPECT_EQ(player->Diamond(), before + reward);
    EXPECT_FALSE(form->IsParachuteActive());
}

TEST_F(MergeFormFixture, ShopPurchasesDropFromTheTopIntoTheirCellWithPooledImages) {
    SkipTutorials();
    CharacterMergeForm* form = Open();
    Transform* parent = form->Bound(CharacterMergeForm::ImgDropTemplate)->GetTransform().Parent();
    auto drops = [&] {
        std::vector<SceneObject*> out;
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (parent->GetChild(i)->Object().Name() == "DropImage")
                out.push_back(&parent->GetChild(i)->Object());
        return out;
    };
    MergeSlot* slot = manager->GetEmptySlot();
    manager->BuyCharacter(*slot, 0, CharacterMergeManager::Payment::Video, true);
    form->OnShopCharacterSpawned(0, *slot);
    Step();
    ASSERT_EQ(drops().size(), 1u);
    SceneObject* drop = drops()[0];
    EXPECT_TRUE(drop->ActiveSelf());
    float start = drop->GetTransform().LocalPosition().y;
    StepSeconds(0.6f);
    EXPECT_FALSE(drop->ActiveSelf());
    glm::vec3 cell = form->GetObject().GetTransform().InverseTransformPoint(slot->GetSkinIconWorldPos());
    EXPECT_NEAR(drop->GetTransform().LocalPosition().y, cell.y, 1.f);
    EXPECT_GT(start, cell.y);
    // The next drop takes the same image again.
    form->OnShopCharacterSpawned(0, *slot);
    EXPECT_EQ(drops().size(), 1u);
    EXPECT_TRUE(drop->ActiveSelf());
}

TEST_F(MergeFormFixture, ViewerArrowsFollowTheRangeAndADragTurnsTheModel) {
    SkipTutorials();
    player->SetMaxUnlockedSkinLevel(1);
    CharacterMergeForm* form = Open();
    auto arrowColour = [&](int bind) {
        return form->Bound(bind)->GetComponent<Image>()->Color();
    };
    EXPECT_EQ(arrowColour(CharacterMergeForm::BtnLeft), CharacterMergeForm::ArrowDisabledColor);
    EXPECT_EQ(arrowColour(CharacterMergeForm::BtnRight), glm::vec4(1.f));
    ClickOn(form->Bound(CharacterMergeForm::BtnRight));
    EXPECT_EQ(form->Bound(CharacterMergeForm::UtmpLevel)->GetComponent<Text>()->GetText(), "Lv.2");
    EXPECT_EQ(arrowColour(CharacterMergeForm::BtnLeft), glm::vec4(1.f));
    EXPECT_EQ(arrowColour(CharacterMergeForm::BtnRight), CharacterMergeForm::ArrowDisabledColor);

    // A drag of 20 pixels to the right turns the target by -90 degrees; the model follows.
    float before = form->Viewer().CurrentAngle();
    glm::vec2 p = CentreOf(form->Bound(CharacterMergeForm::TransDragArea));
    ui->Events().PointerDown(p);
    ui->Events().PointerMove(p + glm::vec2(15.f, 0.f));
    ui->Events().PointerMove(p + glm::vec2(35.f, 0.f));
    ui->Events().PointerUp(p + glm::vec2(35.f, 0.f));
    EXPECT_NEAR(form->Viewer().TargetAngle(), before - 90.f, 0.5f);
    StepSeconds(1.5f);
    EXPECT_NEAR(form->Viewer().CurrentAngle(), form->Viewer().TargetAngle(), 1.f);
}

TEST_F(MergeFormFixture, LockedCellOpensForAWatchedVideoOnly) {
    SkipTutorials();
    CharacterMergeForm* form = Open();
    MergeSlot& locked = Cell(4); // opens at level 1
    ASSERT_TRUE(locked.IsLocked());
    form->OnSlotClick(locked);
    EXPECT_EQ(GameEntry::Hint->Hint()->GetText(), "AD IS NOT READY");
    EXPECT_EQ(Code(4), -2);
    host->videoReady = true;
    host->autoWatchVideos = true;
    form->OnSlotClick(locked);
    Step();
    EXPECT_FALSE(locked.IsLocked());
    EXPECT_EQ(Code(4), -1);
    EXPECT_FALSE(form->IsDragging());
}

TEST(CharacterMergeFormPath, ParachuteZigZagsDownToTheEndMarker) {
    auto path = MergeParachute::BuildPath(4, 720.f, 1280.f, {0.f, -700.f, 0.f});
    const std::vector<glm::vec3> expected = {{0, 640, 0},     {-210, 320, 0}, {210, 0, 0},
                                             {-210, -320, 0}, {210, -640, 0}, {0, -700, 0}};
    ASSERT_EQ(path.size(), expected.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        EXPECT_EQ(path[i], expected[i]) << i;
}

} // namespace
