#include "game/ui/CharacterMergeForm.h"

#include "engine/anim/Animator.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/render/RenderTexture.h"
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
#include "game/economy/MergeSlot.h"
#include "game/economy/SlotLayoutConfigs.h"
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
#include "game/ui/DragTouch.h"
#include "game/ui/MaskGuideForm.h"
#include "game/ui/MergeFormFlow.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
constexpr int SlotClickVideoFlurryId = 30008;
constexpr int ParachuteVideoFlurryId = 30010;
constexpr int ShopButtonFlurryId = 30016;
constexpr int NewMaxLevelFlurryId = 40001;
constexpr int QuickBuyFlurryId = 40002;
constexpr int ButtonSoundId = 10001;
constexpr const char* SlotTemplate = "UI/MergeSlot";
} // namespace

std::vector<glm::vec3> CharacterMergeForm::BuildParachutePath(int segments, float formWidth, float formHeight,
                                                              glm::vec3 endMarker) {
    segments = std::max(1, segments);
    std::vector<glm::vec3> path(std::size_t(segments) + 2);
    path.front() = {0.0f, formHeight * 0.5f, 0.0f};
    float x = formWidth * 0.5f - 150.0f;
    for (int i = 1; i <= segments; ++i)
        path[std::size_t(i)] = {i % 2 == 1 ? -x : x,
                                formHeight * 0.5f - formHeight / float(segments) * float(i), 0.0f};
    path.back() = endMarker;
    return path;
}

MergeFormFlow* CharacterMergeForm::Flow() const {
    return GetScene().Service<MergeFormFlow>();
}

CharacterMergeManager* CharacterMergeForm::Manager() const {
    MergeFormFlow* flow = Flow();
    return flow ? flow->GetMergeManager() : nullptr;
}

PlayerData* CharacterMergeForm::Player() const {
    MergeFormFlow* flow = Flow();
    return flow ? flow->GetPlayerData() : nullptr;
}

float CharacterMergeForm::GameTime() const {
    auto* context = GetScene().Service<EngineContext>();
    return context ? float(context->clock.Time()) : 0.0f;
}

void CharacterMergeForm::SetText(int bindIndex, std::string_view text) {
    if (Text* t = Bind<Text>(bindIndex))
        t->SetText(std::string(text));
}

void CharacterMergeForm::SetShown(int bindIndex, bool shown) {
    if (SceneObject* o = BindObject(bindIndex))
        o->SetActive(shown);
}

const std::string& CharacterMergeForm::GoldText() const {
    static const std::string none;
    Text* t = Bind<Text>(UtmpGoldAmount);
    return t ? t->GetText() : none;
}

const std::string& CharacterMergeForm::DiamondText() const {
    static const std::string none;
    Text* t = Bind<Text>(UtmpDiamondAmount);
    return t ? t->GetText() : none;
}

glm::vec3 CharacterMergeForm::LocalPosOf(int bindIndex) const {
    return LocalPosOf(BindObject(bindIndex));
}

glm::vec3 CharacterMergeForm::LocalPosOf(SceneObject* o) const {
    RectTransform* self = RectTransform::Of(GetObject());
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    if (!self || !rect)
        return glm::vec3(0.0f);
    return glm::vec3(self->ReferenceToLocal(rect->ReferencePosition()), 0.0f);
}

glm::vec3 CharacterMergeForm::GetGoldLocalPos() const {
    return LocalPosOf(TransGoldIcon);
}
glm::vec3 CharacterMergeForm::GetDiamondLocalPos() const {
    return LocalPosOf(TransDiamondIcon);
}

bool CharacterMergeForm::IsHandShown() const {
    SceneObject* hand = BindObject(TransHand);
    return hand && hand->ActiveSelf();
}

// ---------------------------------------------------------------------------------------------
// Life

void CharacterMergeForm::Load(const nlohmann::json& fields) {
    UGuiForm::Load(fields);
    m_CellWidth = fields.value("cellWidth", m_CellWidth);
    m_CellHeight = fields.value("cellHeight", m_CellHeight);
    m_ParachuteSegments = fields.value("parachuteSegments", m_ParachuteSegments);
    m_TrashCanNormal = fields.value("trashCanNormal", m_TrashCanNormal);
    m_TrashCanActive = fields.value("trashCanActive", m_TrashCanActive);
}

void CharacterMergeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_GoldCounter.OnInit([this](std::string_view text) { SetText(UtmpGoldAmount, text); });
    m_DiamondCounter.OnInit([this](std::string_view text) { SetText(UtmpDiamondAmount, text); });
    m_EnableGoldRefresh = m_EnableDiamondRefresh = true;
    SetShown(BtnParachute, false);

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
    if (slotPrefab && board) {
        for (int i = 0; i < Constant::Chatacter::TotalSlotCount; ++i) {
            SceneObject* cell = GetScene().Instantiate(*slotPrefab, &board->GetTransform());
            // Named by index so logs and interface dumps tell the cells apart.
            cell->SetName(fmt::format("MergeSlot {}", i));
            cell->GetTransform().SetLocalScale(glm::vec3(1.0f));
            auto* slot = cell->GetComponent<MergeSlot>();
            if (!slot) {
                Log::Error("Cell template '{}' has no MergeSlot.", SlotTemplate);
                break;
            }
            slot->OnInit([this](MergeSlot& s) { OnSlotClick(s); }, i);
            slot->SetEffectSortingOrder(Depth() + 1);
            m_Slots.push_back(slot);
        }
    }

    SetShown(ImgDragImage, false);
    if (Image* drag = Bind<Image>(ImgDragImage))
        drag->SetRaycastTarget(false);
    if (auto* dragArea = BindObject(TransDragArea)) {
        auto* touch = dragArea->GetComponent<DragTouch>();
        if (!touch)
            touch = dragArea->AddComponent<DragTouch>();
        touch->RegisterDragAction([this](PointerEventData& e) { OnCharacterDragAction(e); });
    }
    SetShown(ImgDropTemplate, false);

    RectTransform* self = RectTransform::Of(GetObject());
    glm::vec2 size = self ? self->Size() : glm::vec2(720.0f, 1280.0f);
    if (size.x <= 0.0f || size.y <= 0.0f)
        size = {720.0f, 1280.0f};
    m_ParachutePath = BuildParachutePath(m_ParachuteSegments, size.x, size.y, LocalPosOf(TransParachuteEnd));
}

void CharacterMergeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Flow = Flow();
    SoundExtension::PlayMusic(GameEntry::Sound, FormMusicId);
    SetShown(TransHand, false);
    m_DelayClose = false;
    m_DelayCloseTimer = 0.0f;
    m_EnableGoldRefresh = m_EnableDiamondRefresh = true;
    m_EnableBackKey = false;
    m_TutorialRunning = false;
    m_StartClicked = true; // until the slide-in ends
    if (m_Flow)
        m_Flow->SetOfflineRewardLocked(true);
    SetShown(TransEventBlock, true);
    SlideBackground(true);

    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    if (manager && !m_Slots.empty())
        manager->AttachBoard(m_Slots, m_CellWidth, m_CellHeight, this,
                             &GetScene().Service<UISystem>()->Sprites());
    m_SelectedLevel = player ? player->CurrentSkin() : 0;
    if (m_Flow)
        m_Flow->SetChangedSkin(false);
    m_FirstShow = true;
    OnSkinChangeListener(m_SelectedLevel);

    if (manager && player) {
        RefreshCurrentQuickBuySkinIndex(0);
        manager->RefreshMergeSlotLockState(player->MaxUnlockedSkinLevel(), true);
        RefreshCurrentQuickBuySkinIndex(player->MaxUnlockedSkinLevel());
        SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(player->Gold()));
        SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(player->Diamond()));
    }
    if (auto* events = GetScene().Service<EventBus>()) {
        m_GoldChanged = events->Subscribe<GoldChangedEventArgs>([this](const GoldChangedEventArgs& e) {
            if (m_EnableGoldRefresh)
                SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(e.NewGoldAmount));
        });
        m_DiamondChanged =
            events->Subscribe<DiamondChangedEventArgs>([this](const DiamondChangedEventArgs& e) {
                if (m_EnableDiamondRefresh)
                    SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(e.NewDiamondAmount));
            });
    }
    if (manager)
        manager->ApplyStoredSlotLayout();
}

void CharacterMergeForm::SlideBackground(bool in) {
    SceneObject* background = BindObject(TransBackground);
    auto* tweens = GetScene().Service<TweenManager>();
    float shift = LocalPosOf(TransRightAnchor).x - LocalPosOf(TransLeftAnchor).x;
    if (!background || !tweens) {
        if (in)
            OnOpenAnimationComplete();
        else
            Close();
        return;
    }
    Transform& t = background->GetTransform();
    tweens->Kill(&t);
    if (in) {
        glm::vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x + shift, p.y, p.z});
        tweens->MoveLocalX(t, 0.0f, SlideSeconds).SetRealTime().OnComplete([this] {
            OnOpenAnimationComplete();
        });
    } else {
        tweens->MoveLocalX(t, t.LocalPosition().x + shift, SlideSeconds).SetRealTime().OnComplete([this] {
            Close();
        });
    }
}

void CharacterMergeForm::OnOpenAnimationComplete() {
    if (m_Flow)
        m_Flow->SetMainCameraEnabled(false);
    m_StartClicked = false;
    SetShown(TransEventBlock, false);

    PreferenceStore* prefs = nullptr;
    if (auto* context = GetScene().Service<EngineContext>())
        prefs = &context->Prefs();
    CharacterMergeManager* manager = Manager();
    if (prefs && manager && !prefs->HasKey(SpawnFirstFreeCharacterKey)) {
        prefs->SetInt(SpawnFirstFreeCharacterKey, 0);
        if (MergeSlot* slot = manager->GetEmptySlot())
            manager->BuyCharacter(*slot, manager->CurrentQuickBuySkinIndex,
                                  CharacterMergeManager::Payment::Free, true);
    }

    if (TryStartTutorial())
        return;
    if (m_Flow)
        m_Flow->SetOfflineRewardLocked(false);
    m_EnableBackKey = true;
    CheckQuickBuyHint();
    RefreshParachuteState();
}

bool CharacterMergeForm::TryStartTutorial() {
    auto* context = GetScene().Service<EngineContext>();
    if (!context)
        return false;
    const PreferenceStore& prefs = context->Prefs();
    if (!GuideComponent::IsGuideDone(prefs, QuickBuyGuideKey))
        StartGuide(int(GuideFormID::BuyWorkerGuideForm), TransQuickBuyArea);
    else if (!GuideComponent::IsGuideDone(prefs, MergeGuideKey))
        StartGuide(int(GuideFormID::MergeWorkerGuideForm), TransMergeArea);
    else
        return false;
    m_TutorialRunning = true;
    m_EnableBackKey = false;
    return true;
}

void CharacterMergeForm::StartGuide(int guideId, int targetBind) {
    GuideComponent* guide = GameEntry::Guide;
    if (!guide)
        return;
    auto id = GuideFormID(guideId);
    if (guide->HasGuideForm(id))
        return;
    SceneObject* target = BindObject(targetBind);
    if (GuideMask* mask = guide->CurrentGuideMask(); mask && target)
        mask->Play(RectTransform::Of(*target), false, 0.0f);
    MaskGuideArgs args{LocalPosOf(targetBind)};
    // The merge guide shows the drag itself, from one character onto its equal.
    if (CharacterMergeManager* manager = Manager(); manager && id == GuideFormID::MergeWorkerGuideForm) {
        if (auto [from, to] = manager->FindMergeablePair(); from && to) {
            args.drag = true;
            args.dragFrom = LocalPosOf(&from->GetObject());
            args.dragTo = LocalPosOf(&to->GetObject());
        }
    }
    guide->OpenGuide(id, args);
}

void CharacterMergeForm::CheckQuickBuyHint() {
    auto* context = GetScene().Service<EngineContext>();
    CharacterMergeManager* manager = Manager();
    if (!context)
        return;
    PreferenceStore& prefs = context->Prefs();
    int times = prefs.GetInt(ShowTimesKey, 0);
    MergeSlot* free = nullptr;
    if (times <= QuickBuyHintMaxShows && manager && manager->IsQuickBuyAfford && GetEmptySlot(free))
        SetShown(TransHand, true);
    prefs.SetInt(ShowTimesKey, times + 1);
}

void CharacterMergeForm::OnClose(bool isShutdown, const std::any& userData) {
    if (!isShutdown) {
        if (m_Flow)
            m_Flow->SetOfflineRewardLocked(false);
        m_Viewer.Release(GameEntry::Skin);
        m_GoldChanged = {};
        m_DiamondChanged = {};
        for (auto& image : m_DropImages)
            if (image.Alive())
                GetScene().Destroy(image.Get());
        m_DropImages.clear();
        m_DropImagePool.clear();
        m_GoldCounter.Reset();
        m_DiamondCounter.Reset();
        if (GameEntry::CollecEffect)
            GameEntry::CollecEffect->ReleaseAllCollectEffect();
        if (CharacterMergeManager* manager = Manager())
            manager->DetachBoard();
    }
    m_IsDragging = false;
    m_DragSlot = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void CharacterMergeForm::OnDestroy() {
    if (CharacterMergeManager* manager = Manager(); manager && manager->HasBoard() && !m_Slots.empty() &&
                                                    manager->Cells().data() &&
                                                    manager->Cells()[0] == m_Slots[0])
        manager->DetachBoard();
    m_Viewer.Destroy();
    UGuiForm::OnDestroy();
}

void CharacterMergeForm::OnResume() {
    UGuiForm::OnResume();
    if (m_ShowCutGuide) {
        m_ShowCutGuide = false;
        StartGuide(int(GuideFormID::CutBtnGuideForm), TransStartArea);
    }
}

void CharacterMergeForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The merge effect's particles draw just above the form, wherever the form now sits.
    for (MergeSlot* slot : m_Slots)
        slot->SetEffectSortingOrder(Depth() + 1);
}

void CharacterMergeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateDrag();
    m_Viewer.Update(elapseSeconds, GameTime());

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
    if (m_EnableBackKey && context && context->input.BackPressed())
        OnStartGameButtonClick();

    if (m_EnableParachuteCheck) {
        CharacterMergeManager* manager = Manager();
        if (!m_ParachuteActive) {
            if (manager && manager->IsParachuteAvailable && Platform::IsVideoAdsReady())
                ShowParachute();
        } else if (m_ParachuteAnimationComplete) {
            m_ParachuteAnimationComplete = false;
            HideParachute();
            if (manager)
                manager->ResetParachuteTimer();
        }
    }

    m_GoldCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    m_DiamondCounter.OnUpdate(elapseSeconds, realElapseSeconds);
    auto* ui = GetScene().Service<UISystem>();
    if (m_EnableBackKey && IsHandShown() && ui && ui->Events().IsPressed())
        SetShown(TransHand, false);
}

// ---------------------------------------------------------------------------------------------
// Viewer

void CharacterMergeForm::OnSkinChangeListener(int level) {
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    int maxLevel = player ? player->MaxUnlockedSkinLevel() : 0;
    auto arrow = [this](int index, bool enabled) {
        if (Button* b = Bind<Button>(index))
            b->SetInteractable(enabled);
        if (Image* image = Bind<Image>(index))
            image->SetColor(enabled ? glm::vec4(1.0f) : ArrowDisabledColor);
    };
    arrow(BtnLeft, level != 0);
    arrow(BtnRight, level != maxLevel);
    if (!m_FirstShow)
        m_Viewer.Release(GameEntry::Skin);
    m_FirstShow = false;

    SetText(UtmpLevel, fmt::format("Lv.{0}", level + 1));
    const DRFeller* row = manager ? manager->CharacterRow(level) : nullptr;
    if (!row)
        return;
    const std::pair<int, int> bars[] = {{ImgSpeedBar, row->speed_display},
                                        {ImgWorkersBar, row->workers_display},
                                        {ImgCapacityBar, row->capacity_display},
                                        {ImgDamageBar, row->damage_display}};
    for (auto [index, value] : bars)
        if (Image* bar = Bind<Image>(index))
            bar->SetFillAmount(float(value) / 100.0f);
    m_Viewer.Show(*row, GameEntry::Skin, GameTime());
}

void CharacterMergeForm::OnCharacterDragAction(PointerEventData& data) {
    m_Viewer.OnDrag(data.delta.x);
}

void CharacterMergeForm::OnLeftButtonClick() {
    PlayUISound(ButtonSoundId);
    m_SelectedLevel = std::max(m_SelectedLevel - 1, 0);
    OnSkinChangeListener(m_SelectedLevel);
}

void CharacterMergeForm::OnRightButtonClick() {
    PlayUISound(ButtonSoundId);
    PlayerData* player = Player();
    int maxLevel = player ? player->MaxUnlockedSkinLevel() : 0;
    m_SelectedLevel = std::min(m_SelectedLevel + 1, maxLevel);
    OnSkinChangeListener(m_SelectedLevel);
}

// ---------------------------------------------------------------------------------------------
// Board and drag

bool CharacterMergeForm::GetEmptySlot(MergeSlot*& slot) const {
    CharacterMergeManager* manager = Manager();
    slot = nullptr;
    return manager && manager->GetEmptySlot(slot);
}

void CharacterMergeForm::OnSlotClick(MergeSlot& slot) {
    if (m_IsDragging)
        return;
    if (slot.IsLocked()) {
        m_LastClickedLockedSlot = slot.SlotIndex();
        if (Platform::IsVideoAdsReady()) {
            int index = slot.SlotIndex();
            Platform::ShowVideoAds(
                [this, index] {
                    CharacterMergeManager* manager = Manager();
                    if (manager && index >= 0 && index < int(m_Slots.size()))
                        manager->UnlockSlotByVideo(*m_Slots[std::size_t(index)]);
                },
                SlotClickVideoFlurryId);
        } else if (GameEntry::Hint) {
            GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
        }
        return;
    }
    if (slot.IsEmpty())
        return;
    m_IsDragging = true;
    m_DragSlot = &slot;
    slot.SetIsFreezed(true);
    if (Image* drag = Bind<Image>(ImgDragImage)) {
        drag->GetObject().SetActive(true);
        drag->SetSprite(slot.SkinSprite());
    }
    SetTrashCanActive(true);
    for (MergeSlot* other : m_Slots)
        if (other != &slot && !other->IsEmpty() && !other->IsLocked() &&
            other->SkinIndex() == slot.SkinIndex())
            other->SetHighlighState(true);
    UpdateDrag();
}

void CharacterMergeForm::SetTrashCanActive(bool active) {
    Image* trash = Bind<Image>(ImgTrashCan);
    if (!trash)
        return;
    trash->SetSprite(active ? m_TrashCanActive : m_TrashCanNormal);
    if (auto* tweens = GetScene().Service<TweenManager>())
        tweens->Scale(trash->GetObject().GetTransform(), active ? 1.1f : 1.0f, 0.3f).SetRealTime();
    else
        trash->GetObject().GetTransform().SetLocalScale(glm::vec3(active ? 1.1f : 1.0f));
}

void CharacterMergeForm::UpdateDrag() {
    auto* ui = GetScene().Service<UISystem>();
    bool pressed = ui && ui->Events().IsPressed();
    bool released = m_WasPressed && !pressed;
    m_WasPressed = pressed;
    if (!m_IsDragging || !ui)
        return;
    glm::vec2 point = ui->Events().Pointer().position;
    if (Image* drag = Bind<Image>(ImgDragImage)) {
        Transform* parent = drag->GetObject().GetTransform().Parent();
        RectTransform* container = parent ? RectTransform::Of(parent->Object()) : nullptr;
        if (container) {
            glm::vec2 local = container->ReferenceToLocal(point);
            drag->GetObject().GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
        }
    }
    if (released)
        DropAt(point);
}

void CharacterMergeForm::EndDrag() {
    SetShown(ImgDragImage, false);
    m_IsDragging = false;
    for (MergeSlot* slot : m_Slots)
        slot->SetHighlighState(false);
    SetTrashCanActive(false);
}

void CharacterMergeForm::DropAt(glm::vec2 referencePoint) {
    if (!m_IsDragging || !m_DragSlot)
        return;
    MergeSlot* dragged = m_DragSlot;
    EndDrag();
    auto* ui = GetScene().Service<UISystem>();
    CharacterMergeManager* manager = Manager();
    auto hits = ui ? ui->Events().RaycastAll(referencePoint) : std::vector<UIRaycastResult>{};
    if (!hits.empty() && manager) {
        SceneObject* hit = hits.front().object;
        MergeSlot* target = nullptr;
        for (Transform* t = &hit->GetTransform(); t && !target; t = t->Parent())
            target = t->Object().GetComponent<MergeSlot>();
        SceneObject* trash = BindObject(ImgTrashCan);
        bool onTrash = false;
        for (Transform* t = &hit->GetTransform(); t && !onTrash; t = t->Parent())
            onTrash = trash && &t->Object() == trash;
        if (!target || target == dragged || target->IsLocked()) {
            if (onTrash) {
                SoundExtension::PlaySound(GameEntry::Sound, TrashSoundId);
                manager->DeleteCharacter(*dragged);
                if (auto* tweens = GetScene().Service<TweenManager>())
                    tweens->PunchRotation(trash->GetTransform(), {0.0f, 0.0f, 45.0f}, 0.5f, 10, 1.0f)
                        .SetRealTime();
            }
        } else if (target->IsEmpty()) {
            manager->MoveCharacter(*dragged, *target);
        } else {
            manager->TryToMerge(*dragged, *target);
        }
    }
    dragged->SetIsFreezed(false);
    m_DragSlot = nullptr;
}

void CharacterMergeForm::OnMaxUnlockSkinLevelChanged(int level) {
    Platform::FlurryLogEventMap(NewMaxLevelFlurryId, std::to_string(level + 1));
    m_SelectedLevel = level;
    OnSkinChangeListener(level);
    if (CharacterMergeManager* manager = Manager()) {
        manager->RefreshMergeSlotLockState(level, false);
        RefreshCurrentQuickBuySkinIndex(level);
        m_Viewer.ResetAngle();
        if (const DRFeller* row = manager->CharacterRow(level))
            UIExtension::OpenUIForm(GameEntry::UI, UnlockFormId, row);
    }
}

void CharacterMergeForm::OnCharactersMerged(MergeSlot& /*target*/) {
    auto* context = GetScene().Service<EngineContext>();
    if (!context || GuideComponent::IsGuideDone(context->Prefs(), MergeGuideKey))
        return;
    GuideComponent::MarkGuideDone(context->Prefs(), MergeGuideKey);
    if (GuideComponent* guide = GameEntry::Guide) {
        if (guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm))
            guide->HideGuide(GuideFormID::MergeWorkerGuideForm);
        if (GuideMask* mask = guide->CurrentGuideMask())
            mask->Close();
    }
    if (CharacterMergeManager* manager = Manager())
        manager->AddSlot();
    m_ShowCutGuide = true;
}

// ---------------------------------------------------------------------------------------------
// Quick buy and shop

void CharacterMergeForm::RefreshCurrentQuickBuySkinIndex(int maxUnlockedSkinLevel) {
    CharacterMergeManager* manager = Manager();
    if (!manager)
        return;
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
    if (m_ParachuteActive)
        SetText(UtmpParachuteReward,
                fmt::format("+{0}", NumberUtility::GetDisplayNumber(manager->ParachuteReward())));
    SetText(UtmpQuickBuyPrice, NumberUtility::GetDisplayNumber(manager->CurrentQuickBuyPrice));
}

void CharacterMergeForm::OnQuickBuyButtonClick() {
    PlayUISound(ButtonSoundId);
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    if (!manager || !player)
        return;
    MergeSlot* slot = nullptr;
    if (!GetEmptySlot(slot)) {
        if (GameEntry::Hint)
            GameEntry::Hint->ShowHint(Constant::Hint::NoEmptySlot);
        for (MergeSlot* cell : m_Slots)
            cell->Shake();
        return;
    }
    if (player->Diamond() < manager->CurrentQuickBuyPrice) {
        if (GameEntry::Hint)
            GameEntry::Hint->ShowHint(Constant::Hint::NoDiamond);
        UIExtension::OpenUIForm(GameEntry::UI, ShopFormId);
        return;
    }
    int level = manager->CurrentQuickBuySkinIndex;
    Platform::FlurryLogEventMap(QuickBuyFlurryId, std::to_string(level + 1));
    if (!manager->BuyCharacter(*slot, level, CharacterMergeManager::Payment::Diamond))
        return;
    RefreshQuickBuyPrice();
    if (Image* icon = Bind<Image>(ImgQuickBuyIcon))
        if (auto* tweens = GetScene().Service<TweenManager>()) {
            Transform& t = icon->GetObject().GetTransform();
            tweens->Complete(&t);
            tweens->PunchScale(t, glm::vec3(0.15f), 0.6f, 8, 1.0f).SetRealTime();
        }
    auto* context = GetScene().Service<EngineContext>();
    if (context && !GuideComponent::IsGuideDone(context->Prefs(), QuickBuyGuideKey)) {
        GuideComponent::MarkGuideDone(context->Prefs(), QuickBuyGuideKey);
        if (GuideComponent* guide = GameEntry::Guide) {
            if (guide->HasGuideForm(GuideFormID::BuyWorkerGuideForm))
                guide->HideGuide(GuideFormID::BuyWorkerGuideForm);
            if (GuideMask* mask = guide->CurrentGuideMask())
                mask->Close();
        }
    }
    if (context && !GuideComponent::IsGuideDone(context->Prefs(), MergeGuideKey) &&
        !(GameEntry::Guide && GameEntry::Guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm)))
        TryStartTutorial();
}

void CharacterMergeForm::OnShopButtonClickListener() {
    PlayUISound(ButtonSoundId);
    UIExtension::OpenUIForm(GameEntry::UI, ShopFormId);
    Platform::FlurryLogEventMap(ShopButtonFlurryId);
}

// ---------------------------------------------------------------------------------------------
// Parachute

void CharacterMergeForm::RefreshParachuteState() {
    CharacterMergeManager* manager = Manager();
    if (manager) {
        if (manager->IsParachuteAvailable && Platform::IsVideoAdsReady())
            ShowParachute();
        else
            manager->ResetParachuteTimer();
    }
    m_EnableParachuteCheck = true;
    m_ParachuteAnimationComplete = false;
}

void CharacterMergeForm::ShowParachute() {
    CharacterMergeManager* manager = Manager();
    SceneObject* parachute = BindObject(BtnParachute);
    if (!manager || !parachute)
        return;
    Text* text = Bind<Text>(UtmpParachuteReward);
    if (text) {
        text->SetText(fmt::format("+{0}", NumberUtility::GetDisplayNumber(manager->ParachuteReward())));
        // The icon and the amount are centred together.
        RectTransform* iconRect = RectTransform::Of(*BindObject(TransParachuteDiamond));
        RectTransform* textRect = RectTransform::Of(text->GetObject());
        float iconWidth = iconRect ? iconRect->Size().x : 0.0f;
        float textWidth = text->PreferredWidth();
        float total = iconWidth + textWidth;
        if (iconRect)
            iconRect->SetAnchoredPosition({iconWidth * 0.5f - total * 0.5f, iconRect->AnchoredPosition().y});
        if (textRect) {
            textRect->SetSizeWithCurrentAnchors(0, textWidth);
            textRect->SetAnchoredPosition(
                {textWidth * 0.5f + iconWidth - total * 0.5f, textRect->AnchoredPosition().y});
        }
    }
    m_ParachuteActive = true;
    m_ParachuteAnimationComplete = false;
    Transform& t = parachute->GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (tweens)
        tweens->Kill(&t);
    if (!m_ParachutePath.empty())
        t.SetLocalPosition(m_ParachutePath.front());
    parachute->SetActive(true);
    if (auto* animator = parachute->GetComponent<Animator>())
        animator->SetTrigger("Start");
    if (tweens)
        tweens->PathLocal(t, m_ParachutePath, ParachuteFlightSeconds, 10)
            .SetEase(Ease::Linear)
            .OnComplete([this] { m_ParachuteAnimationComplete = true; });
}

void CharacterMergeForm::HideParachute() {
    if (SceneObject* parachute = BindObject(BtnParachute)) {
        if (auto* tweens = GetScene().Service<TweenManager>())
            tweens->Kill(&parachute->GetTransform());
        parachute->SetActive(false);
    }
    m_ParachuteActive = false;
    if (CharacterMergeManager* manager = Manager())
        manager->StopParachuteTimer();
}

void CharacterMergeForm::OnParachuteVideoButtonClick() {
    PlayUISound(ButtonSoundId);
    if (Platform::IsVideoAdsReady())
        Platform::ShowVideoAds([this] { OnParachuteVideoSuccess(); }, ParachuteVideoFlurryId);
    else if (GameEntry::Hint)
        GameEntry::Hint->ShowHint(Constant::Hint::NoVideoAds);
}

void CharacterMergeForm::OnParachuteVideoSuccess() {
    CharacterMergeManager* manager = Manager();
    PlayerData* player = Player();
    if (!manager || !player)
        return;
    BigInteger reward = manager->ParachuteReward();
    HideParachute();
    manager->ResetParachuteTimer();
    m_EnableDiamondRefresh = false;
    m_CachedDiamondDelta = reward;
    m_DiamondCounter.CountNumber(
        player->Diamond(), reward, 1.0f,
        [this] {
            if (PlayerData* p = Player())
                SetText(UtmpDiamondAmount, NumberUtility::GetDisplayNumber(p->Diamond()));
            m_EnableDiamondRefresh = true;
        },
        false);
    player->AddDiamond(reward);
    if (GameEntry::CollecEffect)
        GameEntry::CollecEffect->ShowCollectEffect(CollectEffectType::Diamond, glm::vec3(0.0f),
                                                   GetDiamondLocalPos(), 10, nullptr);
}

void CharacterMergeForm::CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    m_EnableGoldRefresh = false;
    m_CachedGoldDelta = delta;
    m_GoldCounter.CountNumber(
        current, delta, duration,
        [this] {
            if (PlayerData* p = Player())
                SetText(UtmpGoldAmount, NumberUtility::GetDisplayNumber(p->Gold()));
            m_EnableGoldRefresh = true;
        },
        false);
}

// ---------------------------------------------------------------------------------------------
// Start and shop drops

void CharacterMergeForm::OnStartGameButtonClick() {
    if (m_StartClicked)
        return;
    m_StartClicked = true;
    m_EnableBackKey = false;
    m_EnableParachuteCheck = false;
    HideParachute();
    if (GuideComponent* guide = GameEntry::Guide) {
        GuideMask* mask = guide->CurrentGuideMask();
        if (mask && mask->IsPlaying()) {
            if (guide->HasGuideForm(GuideFormID::CutBtnGuideForm))
                guide->HideGuide(GuideFormID::CutBtnGuideForm);
            mask->Close();
        }
    }
    PlayUISound(ButtonSoundId);
    MergeFormFlow* flow = Flow();
    if (flow)
        flow->SetMainCameraEnabled(true);
    PlayerData* player = Player();
    bool changed = player && player->CurrentSkin() != m_SelectedLevel;
    if (flow)
        flow->SetChangedSkin(changed);
    if (changed)
        player->SetCurrentSkin(m_SelectedLevel);

    if (flow && flow->IsGameOver()) {
        m_DelayClose = true;
        m_DelayCloseTimer = 0.0f;
        UIExtension::OpenUIForm(GameEntry::UI, TransitionFormId);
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
    SoundExtension::PlayMusic(GameEntry::Sound, LevelMusicId);
}

int CharacterMergeForm::CharacterRenderTextureId() const {
    const auto& texture = m_Viewer.Texture();
    return texture ? texture->Id() : 0;
}

void CharacterMergeForm::OnShopCharacterSpawned(int level, MergeSlot& slot) {
    CharacterMergeManager* manager = Manager();
    if (manager && level == manager->CurrentQuickBuySkinIndex)
        RefreshQuickBuyPrice();
    DoSapwnFromShopAnimation(slot.SkinSprite(), slot.GetSkinIconWorldPos());
}

void CharacterMergeForm::DoSapwnFromShopAnimation(const Sprite* sprite, const glm::vec3& worldPos) {
    glm::vec3 pos = GetObject().GetTransform().InverseTransformPoint(worldPos);
    Image* templateImage = Bind<Image>(ImgDropTemplate);
    if (!templateImage)
        return;
    SceneObject* object = nullptr;
    while (!m_DropImagePool.empty() && !object) {
        if (m_DropImagePool.back().Alive())
            object = m_DropImagePool.back().Get();
        m_DropImagePool.pop_back();
    }
    if (!object) {
        // A copy of the template: same parent, size and anchors.
        Transform* parent = templateImage->GetObject().GetTransform().Parent();
        object = GetScene().CreateObject("DropImage", parent);
        auto* rect = object->AddComponent<RectTransform>();
        if (RectTransform* from = RectTransform::Of(templateImage->GetObject())) {
            rect->SetAnchors(from->AnchorMin(), from->AnchorMax());
            rect->SetPivot(from->Pivot());
            rect->SetSizeDelta(from->SizeDelta());
        }
        object->AddComponent<Image>()->SetRaycastTarget(false);
        object->GetTransform().SetLocalScale(glm::vec3(1.0f));
        m_DropImages.emplace_back(object);
    }
    auto* image = object->GetComponent<Image>();
    if (image)
        image->SetSprite(sprite);
    object->SetActive(true);
    Transform& t = object->GetTransform();
    t.SetLocalPosition({pos.x, LocalPosOf(TransTopAnchor).y, pos.z});
    Handle<SceneObject> handle(object);
    auto done = [this, handle] {
        if (!handle.Alive())
            return;
        handle.Get()->SetActive(false);
        m_DropImagePool.push_back(handle);
    };
    if (auto* tweens = GetScene().Service<TweenManager>())
        tweens->MoveLocalY(t, pos.y, 0.5f).SetRealTime().OnComplete(done);
    else
        done();
}

} // namespace tc::game
