/*
 * Runs the HUD of a level between three sides: economy events coming in, player clicks and keys,
 * and the HudLevelFlow service that carries out requests. OnInit binds the widgets and wires the
 * clicks, OnOpen fills in the amounts and subscribes, and OnUpdate polls the keys and advances the
 * counters. Events land in the cached UpgradeItemData entries and the shown gold, and the buttons
 * are redrawn from there. While a gold or diamond count runs, a flag holds back the matching event
 * handler, and the count's end callback sets the flag again. Speed, count and capacity are indices
 * 0, 1 and 2 throughout.
 */
#include "game/ui/MainMenuForm.h"

#include "engine/app/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/EffectId.h"
#include "game/data/MusicId.h"
#include "game/data/UISoundId.h"
#include "game/economy/BoostManager.h"
#include "game/economy/BuyBoostCommand.h"
#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"
#include "game/ui/AddAmountEffect.h"
#include "game/ui/BannerForm.h"
#include "game/ui/HPBar.h"
#include "game/ui/HudKeys.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/ui/TimedBoostButton.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UpgradeButton.h"
#include "game/workers/LevelUpCommand.h"

namespace tc::game {

namespace {
// Has static lifetime because TextOf returns a reference; a temporary empty string would dangle in
// the caller.
const std::string kEmpty;
// Indexed by the upgrade index, so the order must stay speed, count, capacity, like upgradeBinds
// in OnInit.
constexpr EffectId kButtonEffects[3] = {EffectId::SpeedBtnEffectID, EffectId::CountBtnEffectID,
                                        EffectId::CapacityBtnEffectID};

const std::string& TextOf(const Text* text) {
    return text ? text->GetText() : kEmpty;
}
} // namespace

// Asks the scene on each call instead of keeping a pointer. The result can be null, so callers
// test it, and a non-null player taken from it implies a non-null flow.
HudLevelFlow* MainMenuForm::Flow() const {
    return GetScene().Service<HudLevelFlow>();
}

// The cast gives null both when the form is not found and when the form found is of another type.
MainMenuForm* MainMenuForm::Find(UIComponent* ui) {
    return dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(ui, UIFormId::MainMenuForm));
}

// Shows everything first and then narrows it down, so the order matters: the opening
// SetInteractiveButtonsState(true) also turns the overlay off and shows map, merge and craft,
// which the later calls correct.
void MainMenuForm::PrepareForLevel(PreferenceStore& prefs) {
    SetInteractiveButtonsState(true);
    if (m_BossHPBar)
        m_BossHPBar->GetObject().SetActive(false);
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (m_ThemeProgress) {
        m_ThemeProgress->GetObject().SetActive(true);
        if (player) {
            m_ThemeProgress->SetSource(player, flow->GetConfig());
            m_ThemeProgress->SetThemeInfo(player->CurrentTheme());
        }
    }
    // Tests that the key exists, not its value. Until it does, this hides again the two buttons
    // shown at the top of the method.
    SetMapButtonAndMergeButtonState(prefs.HasKey(Constant::SaveKey::FirstLevelFinished));
    // The key is written once and then kept, so the button stays earned. Theme 0 with progress 4
    // writes nothing, theme 0 with progress 5 does, and so does theme 1 with progress 0. This must
    // come before the next call, which reads the key, for the button to appear in the same level
    // start.
    if (!prefs.HasKey(Constant::SaveKey::ShowCraftButton) && player &&
        (player->CurrentTheme() > 0 || player->CurrentThemeProgress() > 4))
        prefs.SetInt(Constant::SaveKey::ShowCraftButton, 1);
    SetCraftButtonState(prefs.HasKey(Constant::SaveKey::ShowCraftButton));
    // Has to come after SetInteractiveButtonsState(true), which switched the overlay off.
    SetEventBlockState(true);
}

void MainMenuForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    SoundExtension::PlayMusic(GameEntry::Sound, MusicId::Level);
    m_EnableGoldRefresh = m_EnableDiamondRefresh = true;

    if (auto* b = Bind<Button>(BtnSound))
        b->AddListener([this] { OnSoundButtonClick(); });
    if (auto* b = Bind<Button>(BtnSettings))
        b->AddListener([this] { OpenSettings(); });
    if (auto* b = Bind<Button>(BtnMerge))
        b->AddListener([this] { OnMergeButtonClick(); });
    if (auto* b = Bind<Button>(BtnMap))
        b->AddListener([this] {
            PlayUISound(UISoundId::ButtonClickSoundId);
            if (HudLevelFlow* flow = Flow())
                flow->ShowMapForm();
        });
    if (auto* b = Bind<Button>(BtnCraft))
        b->AddListener([this] {
            PlayUISound(UISoundId::ButtonClickSoundId);
            if (HudLevelFlow* flow = Flow())
                flow->ShowCraftForm();
        });

    // A counter knows nothing of the widgets: it hands its text to this callback, which writes it
    // to the bound label.
    m_GoldCounter.OnInit([this](std::string_view text) { SetText(UtmpGoldAmount, text); });
    m_DiamondCounter.OnInit([this](std::string_view text) { SetText(UtmpDiamondAmount, text); });

    const int upgradeBinds[3] = {TransUpgradeSpeed, TransUpgradeCount, TransUpgradeCapacity};
    // The position in upgradeBinds becomes the button's index, comes back through
    // OnUpgradeButtonClick and is cast to LevelUpType, so the three orders must agree. A missing
    // button leaves a null entry, which the users of the array test for.
    for (int i = 0; i < 3; ++i) {
        m_UpgradeButtons[static_cast<std::size_t>(i)] = Bind<UpgradeButton>(upgradeBinds[i]);
        if (UpgradeButton* button = m_UpgradeButtons[static_cast<std::size_t>(i)])
            button->Init([this](int index) { OnUpgradeButtonClick(index); }, i);
        // Starts from the defaults; the level and price arrive later through OnLevelChanged.
        m_UpgradeItemDatas[static_cast<std::size_t>(i)] = UpgradeItemData{};
    }
    Transform* hand = GetObject().GetTransform().Find("Background/Upgrades/Hand");
    m_FirstUpgradeHand.Attach(
        hand ? &hand->Object() : nullptr,
        {BindObject(TransUpgradeSpeed), BindObject(TransUpgradeCount), BindObject(TransUpgradeCapacity)});
    m_ThemeProgress = Bind<ThemeProgressItem>(TransThemeProgress);
    m_BossHPBar = Bind<HPBar>(TransBossHPBar);
    if (m_BossHPBar)
        m_BossHPBar->GetObject().SetActive(false);
    // Hidden until the first crew comes out (double coin) or an offer is made (the column).
    const int boostBinds[3] = {TransDoubleCoin, TransDoubleSpeed, TransSquad};
    // BoostButton indexes this array with the BoostId value, so boostBinds must follow the order
    // of that enum.
    for (int i = 0; i < 3; ++i) {
        SetShown(boostBinds[i], false);
        TimedBoostButton* button = Bind<TimedBoostButton>(boostBinds[i]);
        m_BoostButtons[static_cast<std::size_t>(i)] = button;
        if (button)
            button->Init([this](BoostId id) { OnBoostButtonClick(id); });
    }
    // The "+amount" labels start transparent and stay so until ShowAddEffect plays on them.
    for (int b : {UtmpGoldAdd, UtmpDiamondAdd})
        if (auto* t = Bind<Text>(b))
            t->SetAlpha(0.f);

    m_SoundFace = Bind<Image>(BtnSound);
    auto* context = GetScene().Service<EngineContext>();
    // Checked once here and read by SetScreenButtonShown later. Without an EngineContext both
    // flags are false, which keeps the map and craft buttons hidden.
    m_HasMapForm = context && UIExtension::HasUIFormAsset(context->resources, UIFormId::MapForm);
    m_HasCraftForm = context && UIExtension::HasUIFormAsset(context->resources, UIFormId::CraftForm);
    // The Music group stands for all three sound groups, which works because OnSoundButtonClick
    // switches Music, Sound and UISound together.
    bool muted = context &&
                 PlayerPrefs::GetBool(context->Prefs(),
                                      Constant::SaveKey::Format(Constant::SaveKey::SoundGroupMuted, "Music"));
    if (m_SoundFace)
        m_SoundFace->SetSprite(muted ? SoundOffSprite : SoundOnSprite);
}

void MainMenuForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    // The events report changes, so the amounts at opening have to be read from the player
    // directly.
    if (player) {
        SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(player->Gold()));
        SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(player->Diamond()));
        // The starting point for the rise test in OnGoldChanged: without it the first event would
        // be compared with an old amount and could punch the icon for no gain.
        m_ShownGold = player->Gold();
    }
    if (auto* events = GetScene().Service<EventBus>()) {
        // The returned handles are kept in members so that OnClose can end the subscriptions.
        m_GoldChanged = events->Subscribe<GoldChangedEventArgs>(
            [this](const GoldChangedEventArgs& e) { OnGoldChanged(e.NewGoldAmount); });
        m_DiamondChanged = events->Subscribe<DiamondChangedEventArgs>(
            [this](const DiamondChangedEventArgs& e) { OnDiamondChanged(e.NewDiamondAmount); });
        // The literal 1 here, and the 0 and 2 below, are the upgrade indices of count, speed and
        // capacity.
        m_CountChanged = events->Subscribe<CountLevelChangedEventArgs>(
            [this](const CountLevelChangedEventArgs& e) { OnLevelChanged(1, e.NewCountLevel); });
        m_SpeedChanged = events->Subscribe<SpeedLevelChangedEventArgs>(
            [this](const SpeedLevelChangedEventArgs& e) { OnLevelChanged(0, e.NewSpeedLevel); });
        m_CapacityChanged = events->Subscribe<CapacityLevelChangedEventArgs>(
            [this](const CapacityLevelChangedEventArgs& e) { OnLevelChanged(2, e.NewCapacityLevel); });
    }
    RefreshMarkers();
    // A non-null player was obtained through flow, so flow needs no test of its own here.
    if (m_ThemeProgress && player) {
        m_ThemeProgress->SetSource(player, flow->GetConfig());
        m_ThemeProgress->SetThemeInfo(player->CurrentTheme());
    }
}

// The handlers capture this form, so an ordinary close drops them; otherwise a later event would
// write into a closed HUD. On shutdown that step is skipped.
void MainMenuForm::OnClose(bool isShutdown, const std::any& userData) {
    if (!isShutdown) {
        m_GoldChanged.Reset();
        m_DiamondChanged.Reset();
        m_SpeedChanged.Reset();
        m_CountChanged.Reset();
        m_CapacityChanged.Reset();
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void MainMenuForm::OnPause() {
    UGuiForm::OnPause();
    m_GoldCounter.Reset();
    m_DiamondCounter.Reset();
    if (GameEntry::CollecEffect)
        GameEntry::CollecEffect->ReleaseAllCollectEffect();
}

void MainMenuForm::OnResume() {
    UGuiForm::OnResume();
    // The screen that covered the HUD resumed the game as it closed.
    if (HudLevelFlow* flow = Flow(); flow && flow->KeyPaused())
        flow->SetKeyPause(false);
    // Comes after the key pause is lifted, so the badge disappears in this call and not a frame
    // later.
    RefreshPausedBadge();
    RefreshMarkers();
    // The count depends on the current skin, and the form subscribes to no skin event, so a skin
    // changed on the covering screen is picked up here.
    RefreshWorkerCount();
}

void MainMenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    // An open dialog (the quit dialog itself among them) answers the back key on its own.
    UIGroup* dialogs = GameEntry::UI ? GameEntry::UI->GetUIGroup("Dialog") : nullptr;
    // Sampled once per frame, so the back key and the hotkeys below judge by the same state even
    // when the quit form is opened between them.
    const bool dialogShown = dialogs && dialogs->UIFormCount() > 0;
    if (input && input->BackPressed() && !IsEventBlockShown() && !dialogShown) {
        // Spends the press before the quit form opens, so the same press is not answered again.
        input->ResetInputAxes();
        PlayUISound(UISoundId::ButtonClickSoundId);
        UIExtension::OpenUIForm(GameEntry::UI, UIFormId::QuitForm);
    }
    if (input && !IsEventBlockShown() && !dialogShown)
        HudKeys::Update(*input, *this);
    RefreshPausedBadge();
    m_GoldCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    m_DiamondCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    KeepClearOfBanner();
}

// Runs each frame and moves the row by the difference between the wanted and the applied
// clearance. If the banner goes from 0 to 100, the row rises by 100; at 120 it rises by another
// 20; with the banner gone it sinks by 120. Adding the full height each time would push the row
// off the screen.
void MainMenuForm::KeepClearOfBanner() {
    auto* banner = dynamic_cast<BannerForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::BannerForm));
    const float height = banner ? banner->BannerHeight : 0.f;
    // The row is found as the parent of the speed button, so that button must stay a direct child
    // of the row in the layout.
    SceneObject* speed = BindObject(TransUpgradeSpeed);
    Transform* row = speed ? speed->GetTransform().Parent() : nullptr;
    auto* rect = row ? row->Object().GetComponent<RectTransform>() : nullptr;
    // Without a rect the clearance is not recorded either, so the shift is tried again next frame.
    if (height == m_BannerClearance || !rect)
        return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.f, height - m_BannerClearance));
    m_BannerClearance = height;
}

// Refreshes one upgrade after its level changed. This is where the cached price is set;
// OnGoldChanged then reuses it to judge affordability as the gold moves. The index doubles as
// LevelUpType.
void MainMenuForm::OnLevelChanged(int index, int level) {
    HudLevelFlow* flow = Flow();
    UpgradeItemData& data = m_UpgradeItemDatas[static_cast<std::size_t>(index)];
    data.level = level;
    // Without a flow the price is a placeholder of -1. The player is null in that case too, so the
    // upgrade is not marked affordable.
    data.price = flow ? flow->CurrentCost(static_cast<LevelUpType>(index)) : BigInteger(-1);
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    data.isAffordable = player && LevelUpCommand::Check(data.price, player->Gold()) == CommandStatus::Ok;
    if (UpgradeButton* button = m_UpgradeButtons[static_cast<std::size_t>(index)]) {
        button->RefreshButtonContent(data);
        button->RefreshButtonState(data);
    }
    // The count level is one of the two summands of the worker total, so the label has to follow.
    if (index == static_cast<int>(LevelUpType::Count))
        RefreshWorkerCount();
}

// Does nothing while a gold count runs, as its text would overwrite the rolling number. Prices do
// not change with gold, so the buttons get a new state but no new content.
void MainMenuForm::OnGoldChanged(const BigInteger& gold) {
    if (!m_EnableGoldRefresh)
        return;
    SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(gold));
    // Must compare before m_ShownGold is overwritten. Going from 100 to 150 punches the icon;
    // going from 150 to 90 does not.
    if (gold > m_ShownGold)
        PunchGoldIcon();
    m_ShownGold = gold;
    for (std::size_t i = 0; i < 3; ++i) {
        UpgradeItemData& data = m_UpgradeItemDatas[i];
        data.isAffordable = LevelUpCommand::Check(data.price, gold) == CommandStatus::Ok;
        if (m_UpgradeButtons[i])
            m_UpgradeButtons[i]->RefreshButtonState(data);
    }
    RefreshFirstUpgradeHand();
}

// Passes the three cached flags in the same order as the objects given to Attach in OnInit, so
// call it after they have been updated.
void MainMenuForm::RefreshFirstUpgradeHand() {
    auto* context = GetScene().Service<EngineContext>();
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (!context || !player)
        return;
    // The hint belongs to the very first stage: theme 0 with progress 0.
    const bool firstLevel = player->CurrentTheme() == 0 && player->CurrentThemeProgress() == 0;
    m_FirstUpgradeHand.Refresh(context->Prefs(), firstLevel,
                               {m_UpgradeItemDatas[0].isAffordable, m_UpgradeItemDatas[1].isAffordable,
                                m_UpgradeItemDatas[2].isAffordable});
}

void MainMenuForm::PunchGoldIcon() {
    SceneObject* icon = BindObject(TransGoldIcon);
    auto* tweens = GetScene().Service<TweenManager>();
    if (!icon || !tweens)
        return;
    // Deliveries come faster than the punch ends: restart it from the rest pose.
    m_GoldPunch.Kill();
    // A punch killed halfway leaves the icon at, say, 1.2, and the next one would take that as its
    // rest size. Resetting to 1 keeps the icon from drifting over many deliveries.
    icon->GetTransform().SetLocalScale(glm::vec3(1.f));
    m_GoldPunch = tweens->PunchScale(icon->GetTransform(), glm::vec3(0.3f), 0.3f, 4, 1.f);
}

// Also redoes the markers, which OnGoldChanged does not. During a diamond count both steps are
// skipped, and the end callback of CountDiamondEffect makes up for them.
void MainMenuForm::OnDiamondChanged(const BigInteger& diamond) {
    if (!m_EnableDiamondRefresh)
        return;
    SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(diamond));
    RefreshMarkers();
}

void MainMenuForm::OnUpgradeButtonClick(int index) {
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (index < 0 || index > 2)
        return;
    UpgradeButton* button = m_UpgradeButtons[static_cast<std::size_t>(index)];
    // Decides by the cached flag, not by the live balance, so the click agrees with the state the
    // button shows.
    if (!m_UpgradeItemDatas[static_cast<std::size_t>(index)].isAffordable) {
        if (button)
            button->UnAffordableClickAnimation();
        return;
    }
    if (button)
        button->AffordableClickAnimation();
    // The hint is finished by a click on an affordable upgrade; a refused click has returned above
    // and leaves it in place.
    if (auto* context = GetScene().Service<EngineContext>())
        m_FirstUpgradeHand.Done(context->Prefs());
    // Nothing here redraws the button: its level and price change in OnLevelChanged, once a level
    // event arrives.
    if (HudLevelFlow* flow = Flow())
        flow->LevelUp(static_cast<LevelUpType>(index));
    if (GameEntry::Effect && button)
        if (EffectItem* item = GameEntry::Effect->ShowEffect(kButtonEffects[index], glm::vec3(0.f),
                                                             &button->GetObject().GetTransform()))
            if (SceneObject* target = item->Target.Get())
                target->GetTransform().SetLocalScale(glm::vec3(1.f));
}

void MainMenuForm::OnMergeButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (HudLevelFlow* flow = Flow())
        flow->ShowMergeForm();
}

void MainMenuForm::OpenSettings() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::SettingsForm);
}

void MainMenuForm::TogglePause() {
    HudLevelFlow* flow = Flow();
    if (!flow)
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    // The flow holds the pause state, not the form, so the new value is derived from the flow's
    // own.
    flow->SetKeyPause(!flow->KeyPaused());
    RefreshPausedBadge();
}

bool MainMenuForm::IsKeyPaused() const {
    HudLevelFlow* flow = Flow();
    return flow && flow->KeyPaused();
}

// Compares first, because it runs each frame and SetActive is needed just when the state differs.
void MainMenuForm::RefreshPausedBadge() {
    SceneObject* badge = BindObject(TransPausedBadge);
    if (badge && badge->ActiveSelf() != IsKeyPaused())
        badge->SetActive(IsKeyPaused());
}

// ActiveInHierarchy also looks at the parents, so a button under a hidden parent counts as not
// shown, unlike the ActiveSelf tests of the markers and the overlay.
bool MainMenuForm::UpgradeButtonsShown() const {
    SceneObject* speed = BindObject(TransUpgradeSpeed);
    return speed && speed->ActiveInHierarchy();
}

bool MainMenuForm::MergeButtonShown() const {
    SceneObject* merge = BindObject(BtnMerge);
    return merge && merge->ActiveInHierarchy();
}

void MainMenuForm::OnSoundButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    auto* context = GetScene().Service<EngineContext>();
    // Read before anything is switched; the rest of the method works from this old value, so the
    // face shown is the one for the opposite state. Without a context it is false, and the click
    // mutes.
    bool wasMuted = context && PlayerPrefs::GetBool(
                                   context->Prefs(),
                                   Constant::SaveKey::Format(Constant::SaveKey::SoundGroupMuted, "Music"));
    if (m_SoundFace)
        m_SoundFace->SetSprite(wasMuted ? SoundOnSprite : SoundOffSprite);
    // The three groups must change together, since OnInit and the next click read Music alone.
    for (const char* group : {"Music", "Sound", "UISound"})
        SoundExtension::Mute(GameEntry::Sound, group, !wasMuted);
    // Without a sound component the mute is still remembered.
    if (!GameEntry::Sound && context)
        for (const char* group : {"Music", "Sound", "UISound"})
            PlayerPrefs::SetBool(context->Prefs(),
                                 Constant::SaveKey::Format(Constant::SaveKey::SoundGroupMuted, group),
                                 !wasMuted);
}

void MainMenuForm::RefreshMarkers() {
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    SetShown(TransMapMarker, flow && flow->HasPricedTheme());
    SetShown(TransMergeMarker, player && flow->QuickBuyOffer() == CommandStatus::Ok);
    SetShown(TransCraftMarker, flow && flow->HasAvailableCraftTask());
}

void MainMenuForm::RefreshWorkerCount() {
    HudLevelFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (!player)
        return;
    const auto& fellers = DataManager::DrFellers();
    int skin = player->CurrentSkin();
    // A skin outside the table adds 0 workers. For example, a skin with 3 workers at count level 5
    // shows 8, while an unknown skin at that level shows 5.
    int workers = skin >= 0 && skin < static_cast<int>(fellers.size())
                      ? fellers[static_cast<std::size_t>(skin)]->workers
                      : 0;
    SetText(UtmpWorkerCount, std::to_string(workers + player->CountLevel()));
}

void MainMenuForm::SetInteractiveButtonsState(bool isActive) {
    for (int b : {TransUpgradeSpeed, TransUpgradeCount, TransUpgradeCapacity, BtnMerge})
        SetShown(b, isActive);
    // Map and craft go through SetScreenButtonShown, so asking for them still leaves them hidden
    // when their form is not available.
    SetScreenButtonShown(BtnMap, isActive);
    SetScreenButtonShown(BtnCraft, isActive);
    SetEventBlockState(!isActive);
}

void MainMenuForm::SetMapButtonAndMergeButtonState(bool isActive) {
    SetScreenButtonShown(BtnMap, isActive);
    SetShown(BtnMerge, isActive);
}

void MainMenuForm::SetCraftButtonState(bool isActive) {
    SetScreenButtonShown(BtnCraft, isActive);
}

// Any index other than BtnMap is judged by the craft form's flag, so pass BtnMap or BtnCraft and
// nothing else.
void MainMenuForm::SetScreenButtonShown(int bindIndex, bool shown) {
    bool built = bindIndex == BtnMap ? m_HasMapForm : m_HasCraftForm;
    SetShown(bindIndex, shown && built);
}

void MainMenuForm::SetEventBlockState(bool isActive) {
    SetShown(TransEventBlock, isActive);
}

// Moves the whole background by its own width: a 1080 wide one goes to x = -1080 and returns to 0.
// Without a rect the target stays 0. If no TweenManager is found, it jumps even when animation was
// asked for.
void MainMenuForm::SetPosition(bool toLeft, bool withAnimation) {
    SceneObject* background = BindObject(TransBackground);
    if (!background)
        return;
    RectTransform* rect = RectTransform::Of(*background);
    float x = toLeft && rect ? -rect->Size().x : 0.f;
    Transform& t = background->GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (withAnimation && tweens) {
        tweens->MoveLocalX(t, x, 0.3f);
        return;
    }
    glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}

void MainMenuForm::ShowDoubleCoinBoost() {
    if (TimedBoostButton* button = BoostButton(BoostId::TimedBoostDoubleCoin))
        button->SlideInFromLeft(TimedBoostButton::kSlideDistance);
    else
        SetShown(TransDoubleCoin, true);
}

// Tests the purchase first and leaves the buying to OnBoostVideoSuccess after the video. The
// video's id is VideoDoubleCoin plus the boost's number, so the FlurryId entries from there on
// must follow the order of BoostId.
void MainMenuForm::OnBoostButtonClick(BoostId id) {
    PlayUISound(UISoundId::ButtonClickSoundId);
    HudLevelFlow* flow = Flow();
    BoostManager* boosts = flow ? flow->GetBoostManager() : nullptr;
    if (!boosts)
        return;
    const CommandStatus status = BuyBoostCommand(*boosts, id, Platform::IsVideoAdsReady()).Query();
    if (status != CommandStatus::Ok) {
        // Some refusals may have no text; then the click ends without a hint.
        if (GameEntry::Hint && !RefusalHint(status).empty())
            GameEntry::Hint->ShowHint(RefusalHint(status));
        return;
    }
    // Kept in a member because the purchase happens later, in the callback. Another accepted click
    // before that replaces the remembered boost.
    m_CachedBoostId = id;
    // The bridge keeps the action until the next video request; the menu lives for the run.
    Platform::ShowVideoAds(
        [this, life = std::weak_ptr<Object*>(LifeToken())] {
            // An expired token means the form is gone, and then the captured this must not be
            // touched.
            if (!life.expired())
                OnBoostVideoSuccess();
        },
        static_cast<FlurryId>(static_cast<int>(FlurryId::VideoDoubleCoin) + static_cast<int>(id)));
}

// Fetches the boost manager again, as time has passed since the click. It passes true where the
// click passed the ad's readiness: the video has been watched, so whether another is ready no
// longer matters.
void MainMenuForm::OnBoostVideoSuccess() {
    HudLevelFlow* flow = Flow();
    if (BoostManager* boosts = flow ? flow->GetBoostManager() : nullptr)
        RunCommand(BuyBoostCommand(*boosts, m_CachedBoostId, true));
}

glm::vec2 MainMenuForm::UpgradeButtonReferencePos(int index) const {
    UpgradeButton* button =
        index >= 0 && index < 3 ? m_UpgradeButtons[static_cast<std::size_t>(index)] : nullptr;
    return RectTransform::CenterOf(button ? &button->GetObject() : nullptr);
}

glm::vec2 MainMenuForm::GetGoldScreenPos() const {
    SceneObject* icon = BindObject(TransGoldIcon);
    RectTransform* rect = icon ? RectTransform::Of(*icon) : nullptr;
    return rect ? rect->ReferencePosition() : glm::vec2(0.f);
}

glm::vec3 MainMenuForm::GetGoldLocalPos() const {
    return LocalPosOf(TransGoldIcon);
}

glm::vec3 MainMenuForm::GetDiamondLocalPos() const {
    return LocalPosOf(TransDiamondIcon);
}

// Closes the gate for gold events, lets the counter roll the label, and reopens the gate in the
// end callback. The delta is copied to a member because the callback runs after this call has
// returned.
void MainMenuForm::CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    m_EnableGoldRefresh = false;
    m_CachedGoldDelta = delta;
    m_GoldCounter.CountNumber(
        current, delta, duration,
        [this] {
            HudLevelFlow* flow = Flow();
            // Ends on the live balance and not on current plus delta: counting from 100 by 50
            // while 30 is spent ends on 120, not 150.
            if (PlayerData* player = flow ? flow->GetPlayerData() : nullptr)
                SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(player->Gold()));
            m_EnableGoldRefresh = true;
            ShowAddEffect(UtmpGoldAdd, m_CachedGoldDelta);
        },
        true);
}

void MainMenuForm::CountDiamondEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    m_EnableDiamondRefresh = false;
    m_CachedDiamondDelta = delta;
    m_DiamondCounter.CountNumber(
        current, delta, duration,
        [this] {
            HudLevelFlow* flow = Flow();
            if (PlayerData* player = flow ? flow->GetPlayerData() : nullptr)
                SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(player->Diamond()));
            m_EnableDiamondRefresh = true;
            ShowAddEffect(UtmpDiamondAdd, m_CachedDiamondDelta);
            // OnDiamondChanged skipped the markers while the gate was closed, so they are brought
            // up to date here.
            RefreshMarkers();
        },
        true);
}

void MainMenuForm::ShowAddEffect(int textIndex, const BigInteger& delta) {
    if (auto* text = Bind<Text>(textIndex))
        AddAmountEffect::Show(*text, delta);
}

// A missing label is skipped silently, so callers need no test of their own.
void MainMenuForm::SetText(int bindIndex, std::string_view text) {
    if (auto* t = Bind<Text>(bindIndex))
        t->SetText(std::string(text));
}

const std::string& MainMenuForm::GoldText() const {
    return TextOf(Bind<Text>(UtmpGoldAmount));
}

const std::string& MainMenuForm::DiamondText() const {
    return TextOf(Bind<Text>(UtmpDiamondAmount));
}

const std::string& MainMenuForm::WorkerCountText() const {
    return TextOf(Bind<Text>(UtmpWorkerCount));
}

bool MainMenuForm::IsEventBlockShown() const {
    SceneObject* o = BindObject(TransEventBlock);
    return o && o->ActiveSelf();
}

bool MainMenuForm::IsMarkerShown(int bindIndex) const {
    SceneObject* o = BindObject(bindIndex);
    return o && o->ActiveSelf();
}

// Compares with the part of SoundOnSprite after the "#"; renaming the sprite means changing both.
bool MainMenuForm::IsSoundOnFace() const {
    return m_SoundFace && m_SoundFace->GetSprite() && m_SoundFace->GetSprite()->name == "sound_on";
}

} // namespace tc::game
