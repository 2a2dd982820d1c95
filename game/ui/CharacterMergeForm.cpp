/*
 * Runs the merge board screen, joining buttons, cells and helper objects to the merge manager and
 * player data, which it reaches through the scene's MergeFormFlow. OnInit builds what lasts as
 * long as the form; OnOpen attaches the cells to the manager, subscribes to the amounts and slides
 * the background in; OnClose undoes that. Until the slide-in ends, m_StartClicked, m_EnableBackKey
 * and the event block hold input back. The start button stores the chosen skin, then slides the
 * form out or, after a game over, leaves a delayed close to OnUpdate.
 */
#include "game/ui/CharacterMergeForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/Constant.h"
#include "game/data/DRFeller.h"
#include "game/data/FlurryId.h"
#include "game/data/MusicId.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include "game/economy/BuyCharacterCommand.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/MergeSlot.h"
#include "game/economy/QuickBuyCommand.h"
#include "game/economy/SlotLayoutConfigs.h"
#include "game/economy/UnlockSlotCommand.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideFormID.h"
#include "game/feedback/GuideMask.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/ui/BackgroundSlide.h"
#include "game/ui/DragTouch.h"
#include "game/ui/MaskGuideForm.h"
#include "game/ui/MergeBoardDrag.h"
#include "game/ui/MergeFormFlow.h"
#include "game/ui/MergeFormTutorial.h"
#include "game/ui/MergeParachute.h"
#include "game/ui/ShopDropAnimation.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
constexpr const char* SlotTemplate = "UI/MergeSlot";
} // namespace

MergeFormFlow* CharacterMergeForm::Flow() const {
    return GetScene().Service<MergeFormFlow>();
}

// Null without a flow, so callers have to check the result. It is looked up on each call, not
// kept.
CharacterMergeManager* CharacterMergeForm::Manager() const {
    MergeFormFlow* flow = Flow();
    return flow ? flow->GetMergeManager() : nullptr;
}

PlayerData* CharacterMergeForm::Player() const {
    MergeFormFlow* flow = Flow();
    return flow ? flow->GetPlayerData() : nullptr;
}

// The viewer gets this same clock in both Show and Update, so the two times can be compared. It is
// 0 without an engine context.
float CharacterMergeForm::GameTime() const {
    auto* context = GetScene().Service<EngineContext>();
    return context ? float(context->clock.Time()) : 0.0f;
}

void CharacterMergeForm::SetText(int bindIndex, std::string_view text) {
    if (Text* t = Bind<Text>(bindIndex))
        t->SetText(std::string(text));
}

const std::string& CharacterMergeForm::GoldText() const {
    return m_Gold.ShownText();
}

const std::string& CharacterMergeForm::DiamondText() const {
    return m_Diamond.ShownText();
}

glm::vec3 CharacterMergeForm::GetGoldLocalPos() const {
    return LocalPosOf(TransGoldIcon);
}
glm::vec3 CharacterMergeForm::GetDiamondLocalPos() const {
    return LocalPosOf(TransDiamondIcon);
}

bool CharacterMergeForm::IsHandShown() const {
    return m_Tutorial.IsHandShown();
}

PreferenceStore* CharacterMergeForm::Prefs() const {
    auto* context = GetScene().Service<EngineContext>();
    return context ? &context->Prefs() : nullptr;
}

// True means the tutorial has taken over; the back key is then switched off so that it can't start
// the game in the middle of a step.
bool CharacterMergeForm::TryStartTutorial() {
    PreferenceStore* prefs = Prefs();
    if (!prefs || !m_Tutorial.TryStart(*prefs, Manager()))
        return false;
    m_EnableBackKey = false;
    return true;
}

void CharacterMergeForm::CheckQuickBuyHint() {
    PreferenceStore* prefs = Prefs();
    if (!prefs)
        return;
    CharacterMergeManager* manager = Manager();
    // Needed only as the out argument of GetEmptySlot. The hint depends on two things together: an
    // affordable quick buy and a free cell to put it in.
    MergeSlot* free = nullptr;
    m_Tutorial.CheckQuickBuyHint(*prefs, manager && manager->IsQuickBuyAfford && GetEmptySlot(free));
}

// ---------------------------------------------------------------------------------------------
// Life

void CharacterMergeForm::Load(const PrefabFields& fields) {
    UGuiForm::Load(fields);
    m_CellWidth = fields.Value("cellWidth", m_CellWidth);
    m_CellHeight = fields.Value("cellHeight", m_CellHeight);
    m_ParachuteSegments = fields.Value("parachuteSegments", m_ParachuteSegments);
    m_TrashCanNormal = fields.Value("trashCanNormal", m_TrashCanNormal);
    m_TrashCanActive = fields.Value("trashCanActive", m_TrashCanActive);
}

void CharacterMergeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Gold.Attach(Bind<Text>(UtmpGoldAmount));
    m_Diamond.Attach(Bind<Text>(UtmpDiamondAmount));

    // Takes the handler as a member pointer, so the buttons below share one null check and a
    // button missing from the layout is skipped.
    auto wire = [this](int index, void (CharacterMergeForm::*handler)()) {
        if (Button* b = Bind<Button>(index))
            b->AddListener([this, handler] { (this->*handler)(); });
    };
    wire(BtnStart, &CharacterMergeForm::OnStartGameButtonClick);
    wire(BtnLeft, &CharacterMergeForm::OnLeftButtonClick);
    wire(BtnRight, &CharacterMergeForm::OnRightButtonClick);
    wire(BtnQuickBuy, &CharacterMergeForm::OnQuickBuyButtonClick);
    wire(BtnShop, &CharacterMergeForm::OnShopButtonClickListener);
    wire(BtnParachute, &CharacterMergeForm::OnParachuteVideoButtonClick);

    m_Viewer.Create(GetScene(), Bind<RawImage>(RimgCharacter));

    // The 12 cells of the board.
    const Resources* resources = GetScene().Service<Resources>();
    auto slotPrefab = resources ? resources->LoadPrefab(SlotTemplate) : nullptr;
    SceneObject* board = BindObject(TransBoard);
    // Without the prefab or the board object m_Slots stays empty, and OnOpen then attaches no
    // board to the manager.
    if (slotPrefab && board) {
        for (int i = 0; i < Constant::Chatacter::TotalSlotCount; ++i) {
            SceneObject* cell = GetScene().Instantiate(*slotPrefab, &board->GetTransform());
            // Named by index so logs and interface dumps tell the cells apart.
            cell->SetName(fmt::format("MergeSlot {}", i));
            cell->GetTransform().SetLocalScale(glm::vec3(1.0f));
            auto* slot = cell->GetComponent<MergeSlot>();
            if (!slot) {
                Log::Error("Cell template '{}' has no MergeSlot.", SlotTemplate);
                // The remaining cells come from the same prefab and would fail in the same way.
                break;
            }
            // The index given to the cell has to equal its position in m_Slots, because
            // OnSlotClick finds the cell again by that number after an advert.
            slot->OnInit([this](MergeSlot& s) { OnSlotClick(s); }, i);
            slot->SetEffectSortingOrder(Depth() + 1);
            m_Slots.push_back(slot);
        }
    }

    // Comes after the loop, so the drag receives the complete list of cells.
    m_Drag.Attach(GetScene(), Bind<Image>(ImgDragImage), Bind<Image>(ImgTrashCan), m_Slots, m_TrashCanNormal,
                  m_TrashCanActive);
    if (auto* dragArea = BindObject(TransDragArea)) {
        auto* touch = dragArea->GetComponent<DragTouch>();
        // A DragTouch already in the prefab is reused; adding a second would give the area two of
        // them.
        if (!touch)
            touch = dragArea->AddComponent<DragTouch>();
        touch->RegisterDragAction([this](PointerEventData& e) { OnCharacterDragAction(e); });
    }
    m_ShopDrop.Attach(GetScene(), Bind<Image>(ImgDropTemplate));

    RectTransform* self = RectTransform::Of(GetObject());
    // Before its first layout the form is as large as the reference screen it fills.
    glm::vec2 size = self ? self->Size() : glm::vec2(0.0f);
    if (size.x <= 0.0f || size.y <= 0.0f)
        size = GetScene().Service<EngineContext>()->ReferenceScreen();
    // The tutorial gets a function instead of finished positions, so it can ask where an object is
    // at the moment it needs to know.
    m_Tutorial.Attach([this](SceneObject* object) { return LocalPosOf(object); },
                      BindObject(TransQuickBuyArea), BindObject(TransMergeArea), BindObject(TransStartArea),
                      BindObject(TransHand));
    // The path is scaled by the size worked out above, once for the life of the form; a size of
    // zero would have squeezed it together.
    m_Parachute.Attach(
        GetScene(), BindObject(BtnParachute), Bind<Text>(UtmpParachuteReward),
        BindObject(TransParachuteDiamond),
        MergeParachute::BuildPath(m_ParachuteSegments, size.x, size.y, LocalPosOf(TransParachuteEnd)));
}

void CharacterMergeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Flow = Flow();
    SoundExtension::PlayMusic(GameEntry::Sound, MusicId::MergeBoard);
    // The same form object serves many openings, so what the last one left behind is cleared
    // first.
    m_Tutorial.Reset();
    m_DelayClose = false;
    m_DelayCloseTimer = 0.0f;
    m_Gold.Follow();
    m_Diamond.Follow();
    // Back key and start button stay off during the slide-in. OnOpenAnimationComplete frees the
    // start button, and the back key too unless a tutorial begins.
    m_EnableBackKey = false;
    m_StartClicked = true; // until the slide-in ends
    // Held through the slide-in and through a tutorial that starts after it; an ordinary close
    // releases it at the latest.
    if (m_Flow)
        m_Flow->SetOfflineRewardLocked(true);
    SetShown(TransEventBlock, true);
    SlideBackground(true);

    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    // The cells are handed over before the lock refresh and the stored layout below, both of which
    // go through the manager.
    if (manager && !m_Slots.empty())
        manager->AttachBoard(m_Slots, m_CellWidth, m_CellHeight, this,
                             &GetScene().Service<UISystem>()->Sprites());
    // The viewer opens on the skin in use, or on level 0 without player data.
    m_SelectedLevel = player ? player->CurrentSkin() : 0;
    if (m_Flow)
        m_Flow->SetChangedSkin(false);
    // Tells OnSkinChangeListener that this opening holds no skin yet, so there is none to release.
    m_FirstShow = true;
    OnSkinChangeListener(m_SelectedLevel);

    if (manager && player) {
        RefreshCurrentQuickBuySkinIndex(0);
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        RefreshCurrentQuickBuySkinIndex(player->MaxUnlockedSkinLevel());
        // Written directly, because a change event would come only with the next change.
        m_Gold.Show(player->Gold());
        m_Diamond.Show(player->Diamond());
    }
    // The subscriptions are kept in members, as their callbacks capture this; OnClose ends them by
    // assigning empty ones.
    if (auto* events = GetScene().Service<EventBus>()) {
        m_GoldChanged = events->Subscribe<GoldChangedEventArgs>(
            [this](const GoldChangedEventArgs& e) { m_Gold.OnChanged(e.NewGoldAmount); });
        m_DiamondChanged = events->Subscribe<DiamondChangedEventArgs>(
            [this](const DiamondChangedEventArgs& e) { m_Diamond.OnChanged(e.NewDiamondAmount); });
    }
    // Applied last, when the cells are attached and their locks have been refreshed for the
    // player's level.
    if (manager)
        manager->ApplyStoredSlotLayout();
}

// Serves both directions, each with its own follow-up: OnOpenAnimationComplete after sliding in,
// Close after sliding out.
void CharacterMergeForm::SlideBackground(bool in) {
    RectTransform* background = Bind<RectTransform>(TransBackground);
    auto* tweens = GetScene().Service<TweenManager>();
    float shift = LocalPosOf(TransRightAnchor).x - LocalPosOf(TransLeftAnchor).x;
    // With nothing to animate the follow-up runs at once; otherwise the form would stay blocked
    // after opening or never close.
    if (!background || !tweens) {
        if (in)
            OnOpenAnimationComplete();
        else
            Close();
        return;
    }
    // From the resting place a width to the right, and back there: the slide-out leaves it there,
    // so the next opening must not add the width again.
    if (in) {
        // With anchors at -360 and 360 the shift is 720: the background is put at x 720 and slides
        // to 0, and on the way out it goes from 0 to 720.
        BackgroundSlide::SetX(*background, shift);
        BackgroundSlide::To(*tweens, *background, 0.0f).SetRealTime().OnComplete([this] {
            OnOpenAnimationComplete();
        });
    } else {
        BackgroundSlide::To(*tweens, *background, shift).SetRealTime().OnComplete([this] { Close(); });
    }
}

void CharacterMergeForm::OnOpenAnimationComplete() {
    // The background has arrived, so the main camera can rest. OnStartGameButtonClick turns it on
    // again before the form slides away.
    if (m_Flow)
        m_Flow->SetMainCameraEnabled(false);
    m_StartClicked = false;
    SetShown(TransEventBlock, false);

    PreferenceStore* prefs = nullptr;
    if (auto* context = GetScene().Service<EngineContext>())
        prefs = &context->Prefs();
    CharacterMergeManager* manager = Manager();
    // The presence of the key marks the free character as given, not its value, so storing 0 is
    // enough. It is written before the command runs, which limits the gift to one attempt.
    if (prefs && manager && !prefs->HasKey(Constant::SaveKey::SpawnFirstFreeCharacter)) {
        prefs->SetInt(Constant::SaveKey::SpawnFirstFreeCharacter, 0);
        RunCommand(BuyCharacterCommand(*manager, manager->CurrentQuickBuySkinIndex,
                                       CharacterMergeManager::Payment::Free, false, true));
    }

    // When a tutorial starts, the offline reward stays locked, the back key stays off, and neither
    // the hint nor the parachute is set going.
    if (TryStartTutorial())
        return;
    if (m_Flow)
        m_Flow->SetOfflineRewardLocked(false);
    m_EnableBackKey = true;
    CheckQuickBuyHint();
    m_Parachute.Refresh(Manager());
}

void CharacterMergeForm::OnClose(bool isShutdown, const std::any& userData) {
    // On shutdown the flow, the manager and the effects are left alone; what remains is cancelling
    // the drag and the base class's own close.
    if (!isShutdown) {
        if (m_Flow)
            m_Flow->SetOfflineRewardLocked(false);
        // Gives back the skin shown last. The next OnOpen sets m_FirstShow, so it isn't released a
        // second time.
        m_Viewer.Release(GameEntry::Skin);
        m_GoldChanged = {};
        m_DiamondChanged = {};
        m_ShopDrop.Clear();
        // Drops a count still running, so that its end callback can't write an old amount during
        // the next opening.
        m_Gold.Reset();
        m_Diamond.Reset();
        if (GameEntry::CollecEffect)
            GameEntry::CollecEffect->ReleaseAllCollectEffect();
        if (CharacterMergeManager* manager = Manager())
            manager->DetachBoard();
    }
    m_Drag.Cancel();
    UGuiForm::OnClose(isShutdown, userData);
}

void CharacterMergeForm::OnDestroy() {
    // Detaches the board only if it is this form's own, recognised by its first cell; a board
    // attached by another form stays. This covers a form destroyed without an ordinary close,
    // which would leave the manager with pointers to dead cells.
    if (CharacterMergeManager* manager = Manager(); manager && manager->HasBoard() && !m_Slots.empty() &&
                                                    manager->Cells().data() &&
                                                    manager->Cells()[0] == m_Slots[0])
        manager->DetachBoard();
    m_Viewer.Destroy();
    UGuiForm::OnDestroy();
}

void CharacterMergeForm::OnResume() {
    UGuiForm::OnResume();
    m_Tutorial.OnResume();
}

void CharacterMergeForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The merge effect's particles draw just above the form, wherever the form now sits.
    for (MergeSlot* slot : m_Slots)
        slot->SetEffectSortingOrder(Depth() + 1);
}

void CharacterMergeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_Drag.Update(Manager());
    m_Viewer.Update(elapseSeconds, GameTime());

    // Set by the start button after a game over. Once DelayedCloseSeconds have added up, the game
    // goes on and the form closes. The flag is cleared first so this happens once, and the return
    // keeps the rest of the update off a closed form.
    if (m_DelayClose) {
        m_DelayCloseTimer += elapseSeconds;
        if (m_DelayCloseTimer >= DelayedCloseSeconds) {
            m_DelayClose = false;
            if (MergeFormFlow* flow = Flow())
                flow->ContinueGame();
            Close();
            return;
        }
    }

    auto* context = GetScene().Service<EngineContext>();
    // Back does the same as the start button. The flag is off during the slide-in, a tutorial and
    // the delayed close.
    if (m_EnableBackKey && context && context->input.BackPressed())
        OnStartGameButtonClick();

    m_Parachute.Update(Manager());

    m_Gold.Update(elapseSeconds, realElapseSeconds);
    m_Diamond.Update(elapseSeconds, realElapseSeconds);
    auto* ui = GetScene().Service<UISystem>();
    // A press anywhere reaches the tutorial while the hand is shown. During a tutorial begun by
    // TryStartTutorial the back key is off, so presses are not passed on from here.
    if (m_EnableBackKey && IsHandShown() && ui && ui->Events().IsPressed())
        m_Tutorial.OnPress();
}

// ---------------------------------------------------------------------------------------------
// Viewer

void CharacterMergeForm::OnSkinChangeListener(int level) {
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    int maxLevel = player ? player->MaxUnlockedSkinLevel() : 0;
    // Greys out and disables the arrow at either end of the range: with levels 0 to 4 unlocked,
    // the left one is off at 0 and the right one at 4.
    auto arrow = [this](int index, bool enabled) {
        if (Button* b = Bind<Button>(index))
            b->SetInteractable(enabled);
        if (Image* image = Bind<Image>(index))
            image->SetColor(enabled ? glm::vec4(1.0f) : ArrowDisabledColor);
    };
    arrow(BtnLeft, level != 0);
    arrow(BtnRight, level != maxLevel);
    // The skin shown before is released ahead of the next Show, except on the first call of an
    // opening, when none is held.
    if (!m_FirstShow)
        m_Viewer.Release(GameEntry::Skin);
    m_FirstShow = false;

    // Levels count from 0 inside the game and from 1 on screen, so level 0 reads "Lv.1".
    SetText(UtmpLevel, fmt::format("Lv.{0}", level + 1));
    // Without a data row the bars keep their old fill and the viewer is given no new character.
    const DRFeller* row = manager ? manager->CharacterRow(level) : nullptr;
    if (!row)
        return;
    const std::pair<int, int> bars[] = {{ImgSpeedBar, row->speed_display},
                                        {ImgWorkersBar, row->workers_display},
                                        {ImgCapacityBar, row->capacity_display},
                                        {ImgDamageBar, row->damage_display}};
    // The display values are on a scale of 100, so 45 fills the bar to 0.45.
    for (auto [index, value] : bars)
        if (Image* bar = Bind<Image>(index))
            bar->SetFillAmount(float(value) / 100.0f);
    m_Viewer.Show(*row, GameEntry::Skin, GameTime());
}

void CharacterMergeForm::OnCharacterDragAction(PointerEventData& data) {
    m_Viewer.OnDrag(data.delta.x);
}

void CharacterMergeForm::OnLeftButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    // Browsing changes just the selection; the skin is stored when the start button is pressed.
    m_SelectedLevel = std::max(m_SelectedLevel - 1, 0);
    OnSkinChangeListener(m_SelectedLevel);
}

void CharacterMergeForm::OnRightButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    PlayerData* player = Player();
    int maxLevel = player ? player->MaxUnlockedSkinLevel() : 0;
    // Capped at the highest unlocked level, so the viewer can't be moved on to a locked character.
    m_SelectedLevel = std::min(m_SelectedLevel + 1, maxLevel);
    OnSkinChangeListener(m_SelectedLevel);
}

// ---------------------------------------------------------------------------------------------
// Board and drag

bool CharacterMergeForm::GetEmptySlot(MergeSlot*& slot) const {
    CharacterMergeManager* manager = Manager();
    // Cleared first, so the caller sees null when there is no manager to ask.
    slot = nullptr;
    return manager && manager->GetEmptySlot(slot);
}

void CharacterMergeForm::OnSlotClick(MergeSlot& slot) {
    // A drag under way keeps its source cell; clicking another must not replace it.
    if (m_Drag.IsDragging())
        return;
    if (slot.IsLocked()) {
        m_LastClickedLockedSlot = slot.SlotIndex();
        CharacterMergeManager* manager = Manager();
        if (!manager)
            return;
        // Only asks whether the cell could be unlocked, counting on an advert if one is ready. The
        // command that unlocks it is built anew in the callback.
        const CommandStatus status = UnlockSlotCommand(*manager, slot, Platform::IsVideoAdsReady()).Query();
        if (status == CommandStatus::Ok) {
            int index = slot.SlotIndex();
            // The callback may run much later, so it captures the index, not the cell, and looks
            // up the manager and the cell again after a range check.
            Platform::ShowVideoAds(
                [this, index] {
                    CharacterMergeManager* manager = Manager();
                    if (manager && index >= 0 && index < int(m_Slots.size()))
                        RunCommand(UnlockSlotCommand(*manager, *m_Slots[std::size_t(index)], true));
                },
                FlurryId::VideoMergeSlot);
        } else if (GameEntry::Hint && !RefusalHint(status).empty()) {
            // A refusal that has no hint text passes silently.
            GameEntry::Hint->ShowHint(RefusalHint(status));
        }
        return;
    }
    if (slot.IsEmpty())
        return;
    m_Drag.Begin(slot);
    // Updated once right away, so the drag doesn't wait for the next OnUpdate.
    m_Drag.Update(Manager());
}

void CharacterMergeForm::DropAt(glm::vec2 referencePoint) {
    m_Drag.DropAt(referencePoint, Manager());
}

void CharacterMergeForm::OnMaxUnlockSkinLevelChanged(int level) {
    // Logged counting from 1, like the level label: level 4 is sent as "5".
    Platform::FlurryLogEventMap(FlurryId::NewMaxCharacter, std::to_string(level + 1));
    // The new best character becomes the selection, so pressing start puts it into use unless the
    // player browses away.
    m_SelectedLevel = level;
    OnSkinChangeListener(level);
    if (CharacterMergeManager* manager = Manager()) {
        // Same order as in OnOpen: locks first, then the quick-buy choice for the new level.
        manager->RefreshMergeSlotLockState(level, false);
        RefreshCurrentQuickBuySkinIndex(level);
        m_Viewer.ResetAngle();
        // The row pointer is the unlock form's user data; without a row that form isn't opened.
        if (const DRFeller* row = manager->CharacterRow(level))
            UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CharacterUnlockForm, row);
    }
}

void CharacterMergeForm::OnCharactersMerged(MergeSlot& /*target*/) {
    if (PreferenceStore* prefs = Prefs())
        m_Tutorial.OnMerged(*prefs, Manager());
}

// ---------------------------------------------------------------------------------------------
// Quick buy and shop

void CharacterMergeForm::RefreshCurrentQuickBuySkinIndex(int maxUnlockedSkinLevel) {
    CharacterMergeManager* manager = Manager();
    if (!manager)
        return;
    // The index has to be settled first, because both the price and the icon below are taken from
    // it.
    manager->CalculateCurrentQuickBuySkinIndex(maxUnlockedSkinLevel);
    RefreshQuickBuyPrice();
    if (Image* icon = Bind<Image>(ImgQuickBuyIcon))
        icon->SetSprite(manager->SkinSprite(manager->CurrentQuickBuySkinIndex));
}

void CharacterMergeForm::RefreshQuickBuyPrice() {
    CharacterMergeManager* manager = Manager();
    if (!manager)
        return;
    manager->CalculateCurrentQuickBuySkinPrice(manager->CurrentQuickBuySkinIndex);
    // The parachute's reward is brought up to date along with the price, so the two don't drift
    // apart on screen.
    m_Parachute.RefreshReward(*manager);
    SetText(UtmpQuickBuyPrice, NumberUtility::GetDisplayNumber(manager->CurrentQuickBuyPrice));
}

void CharacterMergeForm::OnQuickBuyButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    if (!manager || !player)
        return;
    QuickBuyCommand quickBuy(*manager);
    // Query settles whether the purchase can go ahead; nothing is logged or executed unless it
    // answers Ok.
    const CommandStatus status = quickBuy.Query();
    if (status != CommandStatus::Ok) {
        if (GameEntry::Hint && !RefusalHint(status).empty())
            GameEntry::Hint->ShowHint(RefusalHint(status));
        // Two refusals get more than a hint: a full board shakes its cells, and a lack of diamonds
        // opens the shop.
        if (status == CommandStatus::NoRoom)
            for (MergeSlot* cell : m_Slots)
                cell->Shake();
        else if (status == CommandStatus::NotEnoughDiamonds)
            UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CharacterShopForm);
        return;
    }
    // Logged before Execute, while the command still describes the purchase about to be made.
    Platform::FlurryLogEventMap(FlurryId::CharacterBought, std::to_string(quickBuy.Level() + 1));
    quickBuy.Execute();
    // Recalculated after the purchase, so the button carries the price of the next one.
    RefreshQuickBuyPrice();
    if (Image* icon = Bind<Image>(ImgQuickBuyIcon))
        if (auto* tweens = GetScene().Service<TweenManager>()) {
            Transform& t = icon->GetObject().GetTransform();
            // Finishes a punch still running, which puts the icon back to its own scale. Without
            // this, quick clicks would start the next punch from a half-scaled icon.
            tweens->Complete(&t);
            tweens->PunchScale(t, glm::vec3(0.15f), 0.6f, 8, 1.0f).SetRealTime();
        }
    // A true result means the tutorial carries on from this purchase, so the back key goes off as
    // in TryStartTutorial.
    if (PreferenceStore* prefs = Prefs(); prefs && m_Tutorial.OnQuickBought(*prefs, manager))
        m_EnableBackKey = false;
}

void CharacterMergeForm::OnShopButtonClickListener() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CharacterShopForm);
    Platform::FlurryLogEventMap(FlurryId::MergeBoardShop);
}

// ---------------------------------------------------------------------------------------------
// Parachute

void CharacterMergeForm::OnParachuteVideoButtonClick() {
    PlayUISound(UISoundId::ButtonClickSoundId);
    // The reward is paid in the callback; starting the video pays nothing yet.
    if (Platform::IsVideoAdsReady())
        Platform::ShowVideoAds([this] { OnParachuteVideoSuccess(); }, FlurryId::VideoParachute);
    else if (GameEntry::Hint)
        GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
}

void CharacterMergeForm::OnParachuteVideoSuccess() {
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    if (!manager || !player)
        return;
    // Read once, before the parachute is hidden and its timer reset, so the count, the payment and
    // the effect belong to the same figure.
    BigInteger reward = manager->ParachuteReward();
    m_Parachute.Hide(manager);
    manager->ResetParachuteTimer();
    // Has to come before AddDiamond: it starts from the old balance and stops the display from
    // following the payment's change event. With 50 diamonds and a reward of 10 it counts from 50
    // by 10, then shows what the player really has.
    m_Diamond.Count(player->Diamond(), reward, 1.0f, [player] { return player->Diamond(); });
    player->AddDiamond(reward);
    if (GameEntry::CollecEffect)
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Diamond, glm::vec3(0.0f),
                                                   GetDiamondLocalPos(), 10, nullptr);
}

// The caller gives the balance from before the payment. The closing amount is read from the player
// when the count ends, or is 0 without one.
void CharacterMergeForm::CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    PlayerData* player = Player();
    m_Gold.Count(current, delta, duration, [player] { return player ? player->Gold() : BigInteger(0); });
}

// ---------------------------------------------------------------------------------------------
// Start and shop drops

void CharacterMergeForm::OnStartGameButtonClick() {
    // The flag is also true during the slide-in, so this turns away early presses as well as
    // double clicks.
    if (m_StartClicked)
        return;
    m_StartClicked = true;
    m_EnableBackKey = false;
    m_Parachute.Stop(Manager());
    if (GuideComponent* guide = GameEntry::Guide) {
        GuideMask* mask = guide->CurrentGuideMask();
        // A guide still playing would stay over the level, so its form is hidden and its mask
        // closed along with the board.
        if (mask && mask->IsPlaying()) {
            if (guide->HasGuideForm(GuideFormID::CutBtnGuideForm))
                guide->HideGuide(GuideFormID::CutBtnGuideForm);
            mask->Close();
        }
    }
    PlayUISound(UISoundId::ButtonClickSoundId);
    MergeFormFlow* flow = Flow();
    if (flow)
        flow->SetMainCameraEnabled(true);
    PlayerData* player = Player();
    // Compared before SetCurrentSkin, after which the two would be equal. True also implies that
    // the player exists, so it isn't checked again below.
    bool changed = player && player->CurrentSkin() != m_SelectedLevel;
    if (flow)
        flow->SetChangedSkin(changed);
    if (changed)
        player->SetCurrentSkin(m_SelectedLevel);

    // After a game over the form stays open behind the transition and OnUpdate closes it later.
    // Otherwise the workers change skin on the spot, and the game continues while the form is
    // still sliding out.
    if (flow && flow->IsGameOver()) {
        m_DelayClose = true;
        m_DelayCloseTimer = 0.0f;
        UIExtension::OpenUIForm(GameEntry::UI, UIFormId::TransitionForm);
        if (SceneObject* start = BindObject(BtnStart))
            start->GetTransform().SetLocalScale(glm::vec3(1.0f));
    } else {
        if (changed && flow)
            if (const DRFeller* row = Manager() ? Manager()->CharacterRow(m_SelectedLevel) : nullptr)
                flow->ChangeAllWorkersSkin(row->id);
        SlideBackground(false);
        if (flow)
            flow->ContinueGame();
    }
    SoundExtension::PlayMusic(GameEntry::Sound, MusicId::Level);
}

int CharacterMergeForm::CharacterRenderTextureId() const {
    const auto& texture = m_Viewer.Texture();
    // 0 stands for no texture.
    return texture ? texture->Id() : 0;
}

void CharacterMergeForm::OnShopCharacterSpawned(int level, MergeSlot& slot) {
    CharacterMergeManager* manager = Manager();
    // The button shows the price of the quick-buy level alone, so a character of another level
    // leaves it as it is.
    if (manager && level == manager->CurrentQuickBuySkinIndex)
        RefreshQuickBuyPrice();
    DoSapwnFromShopAnimation(slot.SkinSprite(), slot.GetSkinIconWorldPos());
}

void CharacterMergeForm::DoSapwnFromShopAnimation(const Sprite* sprite, const glm::vec3& worldPos) {
    // The cell's world position is converted to the form's local space, and the top anchor
    // supplies the height for the drop.
    m_ShopDrop.Play(sprite, GetObject().GetTransform().InverseTransformPoint(worldPos),
                    LocalPosOf(TransTopAnchor).y);
}

} // namespace tc::game
