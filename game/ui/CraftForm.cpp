/*
 * Drives the craft screen from slide-in to slide-out and keeps its labels, badges and bars in step
 * with the player data. OnOpen books pending wood, slides the background in and hands over to
 * OnOpenComplete, which starts the truck or the build guide. OnBackButtonClick reverses this,
 * either by a slide or, after a game over, by a short delay counted in OnUpdate. The opening
 * number ties slide callbacks to the opening that started them, and the flow service supplies the
 * level and craft state.
 */
#include "game/ui/CraftForm.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/app/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideFormID.h"
#include "game/feedback/GuideMask.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/ui/AddAmountEffect.h"
#include "game/ui/BackgroundSlide.h"
#include "game/ui/CraftFormFlow.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MaskGuideForm.h"
#include "game/ui/UIExtension.h"

namespace tc::game {

namespace {
// TextOf returns a reference, so its fallback for a missing label has to outlive the call.
const std::string kEmpty;
} // namespace

// Looked up on every call and possibly null; callers check it before use, so the form still opens
// and closes without the service.
CraftFormFlow* CraftForm::Flow() const {
    return GetScene().Service<CraftFormFlow>();
}

void CraftForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The counters only produce text. Writing it through SetText puts a running count and a direct
    // refresh on the same label, so whichever writes last is what the player sees.
    m_WoodAmountCounter.OnInit([this](std::string_view text) { SetText(UtmpWoodAmount, std::string(text)); });
    m_DiamondCounter.OnInit([this](std::string_view text) { SetText(UtmpDimondAmount, std::string(text)); });
    m_EnableDiamondRefresh = true;
    if (auto* b = Bind<Button>(BtnBack))
        b->AddListener([this] { OnBackButtonClick(); });
    if (auto* b = Bind<Button>(BtnBuild))
        b->AddListener([this] { OnBuildButtonClick(); });
    if (auto* b = Bind<Button>(BtnAreas))
        b->AddListener([this] { OnAreaButtonClick(); });
    if (auto* b = Bind<Button>(BtnCloseArea))
        b->AddListener([this] { OnCloseAreaButtonClick(); });
    SetShown(TransEventBlock, false);
    // The two add labels start transparent because they stay active in the layout; they belong to
    // ShowAddEffect.
    for (int t : {UtmpWoodAdd, UtmpDimondAdd})
        if (auto* text = Bind<Text>(t))
            text->SetAlpha(0.f);
    // The resting places are read once, before any bar has moved. OnOpen and the Show methods
    // return to them, so reading them later could store a half-slid position.
    if (auto* top = Bind<RectTransform>(TransTop))
        m_OriginalTopAnchoredPos = top->AnchoredPosition();
    if (auto* bottom = Bind<RectTransform>(TransBottom))
        m_OriginalBottomAnchoredPos = bottom->AnchoredPosition();
}

void CraftForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Raised here and again in OnClose, so a slide callback holding an older number does nothing.
    const int opening = ++m_Opening;
    CraftFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (player) {
        SetText(UtmpDimondAmount, NumberUtility::GetDisplayNumber(player->Diamond()));
        SetText(UtmpWoodAmount, NumberUtility::GetDisplayNumber(player->WoodAmount()));
    }
    if (auto* events = GetScene().Service<EventBus>())
        m_DiamondChanged =
            events->Subscribe<DiamondChangedEventArgs>([this](const DiamondChangedEventArgs& e) {
                // While a diamond count runs, the event must not write the new total, or the label
                // would jump to the end and then back to the running number.
                if (m_EnableDiamondRefresh)
                    SetText(UtmpDimondAmount, NumberUtility::GetDisplayNumber(e.NewDiamondAmount));
            });
    m_HardwareButtonEnabled = false;
    m_IsBackButtonClicked = false;
    m_DelayClose = false;
    m_DelayTimer = 0.f;

    if (flow) {
        flow->SetCraftViewEnabled(true);
        // The lock lasts as long as the form is open; OnClose releases it.
        flow->SetOfflineRewardLocked(true);
    }
    if (MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI))
        menu->SetPosition(true, true);

    auto* tweens = GetScene().Service<TweenManager>();
    RectTransform* background = Bind<RectTransform>(TransBackground);
    // The block keeps taps off the buttons during the slide, and OnOpenComplete lifts it.
    SetEventBlockState(true);
    m_HardwareButtonEnabled = false;
    if (UGuiForm* banner = UIExtension::GetUIForm(GameEntry::UI, UIFormId::BannerForm))
        UIExtension::CloseUIForm(GameEntry::UI, banner);
    Platform::HideAdsBanner();
    SetShown(BtnCloseArea, false);

    m_ShowTruck = false;
    // Both amounts are cached before the booking, because the truck's count needs the old total.
    // With 100 wood and 30 pending, the cache holds 100 and 30 while the save moves to 130 and 0.
    // The label was written above, so it still reads 100 until the count starts.
    if (player && player->PendingWoodAmount() > BigInteger(0)) {
        m_CachedFromWoodAmount = player->WoodAmount();
        m_CachedDeltaWoodAmount = player->PendingWoodAmount();
        m_ShowTruck = true;
        {
            // Delivered in one commit: a kill never pays the pending wood twice or loses it.
            auto batch = player->Batch();
            player->AddWood(m_CachedDeltaWoodAmount);
            player->AddPendingWood(-m_CachedDeltaWoodAmount);
        }
        // With a truck coming, the bottom bar starts at the zero position that HideBottomButtons
        // slides to; ShowBottomButtons brings it back.
        if (auto* bottom = Bind<RectTransform>(TransBottom))
            bottom->SetAnchoredPosition({0.f, 0.f});
    } else if (auto* bottom = Bind<RectTransform>(TransBottom)) {
        bottom->SetAnchoredPosition(m_OriginalBottomAnchoredPos);
    }
    if (auto* top = Bind<RectTransform>(TransTop))
        top->SetAnchoredPosition(m_OriginalTopAnchoredPos);
    if (flow) {
        const bool allComplete = flow->IsAllCraftAreaComplete();
        RefreshBuildButtonState(allComplete);
        // The task badge is refreshed only while some area is unfinished, since the build button
        // is hidden otherwise.
        if (!allComplete)
            RefreshAvailableTaskCount(flow->CalculateCurrentAvailableTaskCount());
        RefreshAvailableAreaCount(player ? player->AreaViewHintCount() : 0);
    }

    // Without a background or tweens the completion step runs at once, so the event block and back
    // key are released on this path too.
    if (background && tweens) {
        BackgroundSlide::SetX(*background, SlideDistance());
        BackgroundSlide::To(*tweens, *background, 0.f).OnComplete([this, opening] {
            OnOpenComplete(opening);
        });
    } else {
        if (background)
            BackgroundSlide::SetX(*background, 0.f);
        OnOpenComplete(opening);
    }
}

void CraftForm::OnOpenComplete(int opening) {
    // A slide that ends after the form was closed or reopened must not switch the camera or start
    // the truck.
    if (opening != m_Opening || !Visible())
        return;
    CraftFormFlow* flow = Flow();
    m_HardwareButtonEnabled = true;
    // The main camera is switched off only after the slide, so the level is still drawn while the
    // background moves in. OnBackButtonClick switches it on again before sliding out.
    if (flow)
        flow->SetMainCameraEnabled(false);
    SetShown(TransEventBlock, false);
    // The truck goes first: an opening that delivers wood does not start the guide here, even if
    // it has never been shown.
    if (m_ShowTruck) {
        if (flow)
            flow->TruckEnter();
    } else if (!IsBuildButtonGuideShowed() && flow && flow->ShowCraftFormTutorial()) {
        ShowBuildButtonGuide();
    }
}

void CraftForm::OnClose(bool isShutdown, const std::any& userData) {
    // Raising the number on close makes a slide callback that is still pending fail its
    // comparison.
    ++m_Opening;
    if (!isShutdown) {
        if (CraftFormFlow* flow = Flow())
            flow->SetOfflineRewardLocked(false);
        m_DiamondChanged.Reset();
        m_WoodAmountCounter.Reset();
        m_DiamondCounter.Reset();
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void CraftForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (m_HardwareButtonEnabled && input && input->BackPressed()) {
        // The press is cleared before it is handled, so it is not read a second time. A visible
        // close-area button takes it first, and only the next press leaves the screen.
        input->ResetInputAxes();
        if (IsCloseAreaButtonAvailable())
            OnCloseAreaButtonClick();
        else
            OnBackButtonClick();
    }
    m_WoodAmountCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    m_DiamondCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    // The game-over exit ends here, half a second after the back press. The flag is cleared before
    // Close so the exit runs once, and the flow is fetched beforehand so that nothing after Close
    // touches the form.
    if (m_DelayClose) {
        m_DelayTimer += elapseSeconds;
        if (m_DelayTimer >= CloseDelaySeconds) {
            if (MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI))
                menu->SetPosition(false, false);
            m_DelayClose = false;
            CraftFormFlow* flow = Flow();
            Close();
            if (flow)
                flow->ContinueGame();
        }
    }
}

// --- buttons ------------------------------------------------------------------------------

void CraftForm::OnBackButtonClick() {
    // The latch is cleared only in OnOpen, so a double tap cannot start two slides or open the
    // banner twice.
    if (m_IsBackButtonClicked)
        return;
    m_IsBackButtonClicked = true;
    m_HardwareButtonEnabled = false;
    CraftFormFlow* flow = Flow();
    if (flow) {
        flow->SetCraftViewEnabled(false);
        flow->SetMainCameraEnabled(true);
    }
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::BannerForm);
    Platform::ShowAdsBanner();
    SetShown(TransEventBlock, true);
    PlayUISound(UISoundId::ButtonClickSoundId);
    // After a game over the transition form opens instead of the background sliding out. The early
    // return leaves both Close and ContinueGame to the timer in OnUpdate; falling through would
    // run them twice.
    if (flow && flow->IsGameOver()) {
        m_DelayClose = true;
        m_DelayTimer = 0.f;
        UIExtension::OpenUIForm(GameEntry::UI, UIFormId::TransitionForm);
        return;
    }
    if (MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI))
        menu->SetPosition(false, true);
    RectTransform* background = Bind<RectTransform>(TransBackground);
    auto* tweens = GetScene().Service<TweenManager>();
    const int opening = m_Opening;
    if (background && tweens) {
        // If the form was reopened during the slide, the numbers differ and the new opening is not
        // closed.
        BackgroundSlide::To(*tweens, *background, SlideDistance()).OnComplete([this, opening] {
            if (opening == m_Opening && Visible())
                Close();
        });
    } else {
        Close();
    }
    // The level continues as soon as the slide starts, not when it ends.
    if (flow)
        flow->ContinueGame();
}

void CraftForm::OnBuildButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    // The guide goes first, so its mask does not lie over the build dialog.
    HideBuildGuide();
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CraftBuildForm);
}

void CraftForm::OnAreaButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (CraftFormFlow* flow = Flow())
        if (PlayerData* player = flow->GetPlayerData())
            player->SetAreaViewHintCount(0);
    RefreshAvailableAreaCount(0);
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CraftAreaForm);
}

void CraftForm::OnCloseAreaButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    CraftFormFlow* flow = Flow();
    // The button serves two cases. In view mode the flow ends the viewing and this method leaves
    // the bars alone. Otherwise an area animation has finished: the current area is spawned,
    // unless it is the final one, and both bars slide back.
    if (flow && flow->IsCurrentViewMode()) {
        flow->SetViewModeState(false);
    } else {
        if (flow && !flow->IsFinalArea())
            flow->SpawnCurrentArea();
        ShowTopButtons();
        ShowBottomButtons();
    }
    SetShown(BtnCloseArea, false);
}

bool CraftForm::IsCloseAreaButtonAvailable() const {
    return IsShown(BtnCloseArea);
}

void CraftForm::HideBuildGuide() {
    GuideComponent* guide = GameEntry::Guide;
    // Returning early when this guide is not open also spares a mask that belongs to another
    // guide.
    if (!guide || !guide->HasGuideForm(GuideFormID::CraftBuildGuideForm))
        return;
    guide->HideGuide(GuideFormID::CraftBuildGuideForm);
    if (GuideMask* mask = guide->CurrentGuideMask())
        mask->Close();
}

void CraftForm::ShowBuildButtonGuide() {
    // The guide leaves one way on, the build button. The back key is turned off, and the event
    // block is lifted because it would swallow the tap.
    m_HardwareButtonEnabled = false;
    SetShown(TransEventBlock, false);
    auto* context = GetScene().Service<EngineContext>();
    GuideComponent* guide = GameEntry::Guide;
    RectTransform* area = Bind<RectTransform>(TransBuildBtnGuideArea);
    if (guide && area) {
        if (GuideMask* mask = guide->CurrentGuideMask())
            mask->Play(area, false, 0.f);
        if (!guide->HasGuideForm(GuideFormID::CraftBuildGuideForm))
            guide->OpenGuide(GuideFormID::CraftBuildGuideForm, MaskGuideArgs{LocalPosOf(area)});
    }
    // Marked done when shown, not when the button is pressed, so quitting in between does not
    // bring the guide back.
    if (context)
        GuideComponent::MarkGuideDone(context->Prefs(), Constant::SaveKey::CraftBuildButtonGuide);
}

bool CraftForm::IsBuildButtonGuideShowed() const {
    auto* context = GetScene().Service<EngineContext>();
    return context && GuideComponent::IsGuideDone(context->Prefs(), Constant::SaveKey::CraftBuildButtonGuide);
}

// --- bars and badges ----------------------------------------------------------------------

void CraftForm::SetEventBlockState(bool state) {
    // The block and the back key are kept opposite: blocking touches also disables the key, and
    // unblocking enables it.
    SetShown(TransEventBlock, state);
    m_HardwareButtonEnabled = !state;
}

void CraftForm::MoveBar(int bindIndex, const glm::vec2& to, bool show) {
    RectTransform* bar = Bind<RectTransform>(bindIndex);
    if (!bar)
        return;
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens) {
        bar->SetAnchoredPosition(to);
        return;
    }
    // The running slide is dropped and the new one starts from the bar's present position, so
    // hiding a bar halfway through showing reverses smoothly. Showing overshoots its target a
    // little, while hiding first pulls back.
    tweens->Kill(bar);
    tweens
        ->To(
            TweenTarget(bar), [bar] { return bar->AnchoredPosition(); },
            [bar](const glm::vec2& p) { bar->SetAnchoredPosition(p); }, to, SlideSeconds)
        .SetEase(show ? Ease::OutBack : Ease::InBack);
}

void CraftForm::HideTopButtons() {
    MoveBar(TransTop, {0.f, 0.f}, false);
}

void CraftForm::HideBottomButtons() {
    MoveBar(TransBottom, {0.f, 0.f}, false);
}

void CraftForm::ShowTopButtons() {
    MoveBar(TransTop, m_OriginalTopAnchoredPos, true);
}

void CraftForm::ShowBottomButtons() {
    MoveBar(TransBottom, m_OriginalBottomAnchoredPos, true);
}

void CraftForm::ShowCloseAreaButton() {
    SceneObject* button = BindObject(BtnCloseArea);
    if (!button)
        return;
    button->SetActive(true);
    Transform& t = button->GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens) {
        t.SetLocalScale(glm::vec3(1.f));
        return;
    }
    tweens->Kill(&t);
    t.SetLocalScale(glm::vec3(0.f));
    tweens->Scale(t, 1.f, SlideSeconds).SetEase(Ease::OutBack);
}

void CraftForm::RefreshBuildButtonState(bool allAreaComplete) {
    if (SceneObject* areas = BindObject(BtnAreas)) {
        Transform& t = areas->GetTransform();
        const glm::vec3 p = t.LocalPosition();
        // Only x changes. With the build button gone the areas button moves to 0; otherwise it
        // stands at -165 beside it.
        t.SetLocalPosition({allAreaComplete ? 0.f : AreaButtonX, p.y, p.z});
    }
    SetShown(BtnBuild, !allAreaComplete);
}

void CraftForm::RefreshAvailableTaskCount(int count) {
    // A count of 3 shows the badge with "3"; 0 hides it and leaves the old text, which is
    // rewritten before it shows again.
    SetShown(TransBuildHint, count > 0);
    if (count > 0)
        SetText(UtmpAvailableTask, std::to_string(count));
}

void CraftForm::RefreshAvailableAreaCount(int count) {
    SetShown(TransAreaHint, count > 0);
    if (count > 0)
        SetText(UtmpAvailableArea, std::to_string(count));
}

// --- amounts ------------------------------------------------------------------------------

void CraftForm::RefreshWoodAmount() {
    CraftFormFlow* flow = Flow();
    if (PlayerData* player = flow ? flow->GetPlayerData() : nullptr)
        SetText(UtmpWoodAmount, NumberUtility::GetDisplayNumber(player->WoodAmount()));
}

void CraftForm::CountWoodEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    // The delta is copied because the completion callback runs after this call, when the caller's
    // reference may be gone.
    m_CachedWoodDelta = delta;
    m_WoodAmountCounter.CountNumber(
        current, delta, duration,
        [this] {
            // The count ends on the player's real total, so wood gained or spent meanwhile is not
            // lost from the label.
            RefreshWoodAmount();
            ShowAddEffect(UtmpWoodAdd, OldAnimWoodIcon, m_CachedWoodDelta);
        },
        false);
}

void CraftForm::CountDiamondEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    m_CachedDeltaDiamond = delta;
    m_EnableDiamondRefresh = false;
    m_DiamondCounter.CountNumber(
        current, delta, duration,
        [this] {
            // Events are let through again before the label is written from the save, which picks
            // up changes ignored during the count.
            m_EnableDiamondRefresh = true;
            CraftFormFlow* flow = Flow();
            if (PlayerData* player = flow ? flow->GetPlayerData() : nullptr)
                SetText(UtmpDimondAmount, NumberUtility::GetDisplayNumber(player->Diamond()));
            ShowAddEffect(UtmpDimondAdd, OldAnimDiamond, m_CachedDeltaDiamond);
        },
        true);
}

void CraftForm::ShowAddEffect(int textIndex, int iconIndex, const BigInteger& delta) {
    if (auto* text = Bind<Text>(textIndex))
        AddAmountEffect::Show(*text, delta);
    if (auto* icon = Bind<ClipPlayer>(iconIndex))
        icon->Play();
}

glm::vec3 CraftForm::GetDiamondLocalPos() const {
    return LocalPosOf(Bind<RectTransform>(TransDiamond));
}

glm::vec2 CraftForm::WoodAmountIconReferencePos() const {
    RectTransform* icon = Bind<RectTransform>(TransWoodIcon);
    return icon ? icon->WorldRect().Center() : glm::vec2(0.f);
}

// --- helpers ------------------------------------------------------------------------------

float CraftForm::SlideDistance() const {
    // Measured from the two side markers at each call, so sliding in and out both follow the
    // current layout.
    return BackgroundSlide::Distance(Bind<RectTransform>(TransLeft), Bind<RectTransform>(TransRight));
}

void CraftForm::SetText(int bindIndex, const std::string& text) {
    if (auto* t = Bind<Text>(bindIndex))
        t->SetText(text);
}

bool CraftForm::IsShown(int bindIndex) const {
    SceneObject* o = BindObject(bindIndex);
    // A button under an inactive parent counts as hidden here, whereas IsEventBlockShown looks
    // only at the block's own flag.
    return o && o->ActiveInHierarchy();
}

bool CraftForm::IsEventBlockShown() const {
    SceneObject* o = BindObject(TransEventBlock);
    return o && o->ActiveSelf();
}

glm::vec2 CraftForm::ButtonReferencePos(int bindIndex) const {
    SceneObject* o = BindObject(bindIndex);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

const std::string& CraftForm::TextOf(int bindIndex) const {
    auto* text = Bind<Text>(bindIndex);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
