/*
 * Builds the scrolling map of themes once and then, at each opening, lets the player buy a theme,
 * switch to another or return to the level. OnOpen blocks input while the map slides in, and
 * CheckGuide unblocks it and may start the unlock guide. A click on a theme is handled by its
 * state, and leaving goes through ContinueGame: it slides the map out if the theme is unchanged,
 * or arms timers that OnUpdate runs to change the level behind a transition. The number m_Opening
 * lets slide callbacks notice that their opening is over. Themes, placeholders and map items share
 * one index.
 */
#include "game/ui/MapForm.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/UISoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideFormID.h"
#include "game/feedback/GuideMask.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/ui/AddAmountEffect.h"
#include "game/ui/BackgroundSlide.h"
#include "game/ui/MapFormFlow.h"
#include "game/ui/MapThemeItem.h"
#include "game/ui/MaskGuideForm.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

namespace {
const std::string kEmpty;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideOutDelay = 0.2f;
constexpr float kCloseDelay = 0.5f;
constexpr float kTransitionDelay = 0.2f;
// Shared by the two routines that one purchase may start. Both block input at the start and
// unblock it at the end, so with different waits the shorter one would unblock while the other
// still waits.
constexpr float kWaitSeconds = 1.1f;
constexpr float kCenterSeconds = 0.5f;
constexpr float kFirstGuideRadius = 150.f;
constexpr float kSecondGuideRadius = 170.f;

// Reads a list of [x, y] pairs and skips entries of another shape. Skipping moves later points
// down: with a bad second entry, the third becomes index 1. The index is what ties a point to its
// theme.
std::vector<glm::vec2> Points(const PrefabFields& fields, const char* name) {
    std::vector<glm::vec2> out;
    const nlohmann::json* points = fields.Find(name);
    if (!points || !points->is_array())
        return out;
    for (const auto& p : *points)
        if (p.is_array() && p.size() == 2)
            out.emplace_back(p[0].get<float>(), p[1].get<float>());
    return out;
}

// Reads the transform's position, not the anchored one, so the layout must be up to date before
// the call.
float LocalY(RectTransform* rect) {
    return rect ? rect->GetObject().GetTransform().LocalPosition().y : 0.f;
}
} // namespace

MapFormFlow* MapForm::Flow() const {
    return GetScene().Service<MapFormFlow>();
}

// Passing the current member as the default keeps the built-in value when the prefab lacks the
// field. The points stay in unscaled layout units here: BuildMap scales the button points, and
// RefreshMapSizeAndPos scales a cloud point when it uses it.
void MapForm::Load(const PrefabFields& fields) {
    UGuiForm::Load(fields);
    m_ThemeItemPath = fields.Value("themeItem", m_ThemeItemPath);
    m_ComingSoonTopMargin = fields.Value("comingSoonTopMargin", m_ComingSoonTopMargin);
    m_ThemeButtonPlaceholder = Points(fields, "themeButtonPlaceholder");
    m_MysteryCloudPlaceholder = Points(fields, "mysteryCloudPlaceholder");
}

void MapForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_GoldCounter.OnInit([this](std::string_view text) {
        if (auto* t = Bind<Text>(UtmpGoldAmount))
            t->SetText(std::string(text));
    });
    m_EnableGoldRefresh = true;
    if (auto* back = Bind<Button>(BtnBack))
        back->AddListener([this] { OnBackButtonClick(); });
    for (int b : {UtmpGoldAdd, UtmpDimondAdd})
        if (auto* t = Bind<Text>(b))
            t->SetAlpha(0.f);
    BuildMap();
}

void MapForm::BuildMap() {
    if (m_Built)
        return;
    // Set before the work, so a failed build is not repeated. A second run would also add the
    // buttons again and scale the button placeholders twice, since they are scaled in place.
    m_Built = true;
    RectTransform* map = Bind<RectTransform>(TransMap);
    auto* context = GetScene().Service<EngineContext>();
    const auto* themes = DataManager::DrThemeDataList();
    if (!map || !context || !themes) {
        Log::Error("MapForm has no map, resources or theme table; the map stays empty.");
        return;
    }
    // The sizes read below, among them the width for the scale factor, come from this layout pass.
    map->UpdateLayoutRecursive();
    // The map's art is laid out for the reference screen's width.
    m_MapScaleFactor = map->Size().x / context->ReferenceScreen().x;
    // The running top edge of the map, measured from its centre. With a map 2000 high it starts at
    // 1000; a strip 400 high is then centred at 1200 and moves the edge to 1400.
    float h = map->Size().y / 2.f;
    Transform& mapTransform = map->GetObject().GetTransform();
    std::shared_ptr<const Prefab> itemPrefab = context->resources.LoadPrefab(m_ThemeItemPath);
    for (int t = 0; t < static_cast<int>(themes->size()); ++t) {
        SceneObject* object = itemPrefab ? GetScene().Instantiate(*itemPrefab, &mapTransform) : nullptr;
        MapThemeItem* item = object ? object->GetComponent<MapThemeItem>() : nullptr;
        if (!item) {
            Log::Error("Can't make the map button of theme {} from '{}'.", t, m_ThemeItemPath);
            // The null entry keeps the list index equal to the theme index; without it the later
            // buttons would answer for the wrong themes. Users of ThemeItem therefore test for
            // null.
            m_MapThemeItems.push_back(nullptr);
            continue;
        }
        item->Init(t, [this](int theme) { OnThemeButtonClick(theme); });
        object->GetTransform().SetLocalScale(glm::vec3(m_MapScaleFactor));
        m_MapThemeItems.push_back(item);
        RectTransform* rect = RectTransform::Of(*object);
        // The first four themes have their places on the base map. From theme 4 on, each brings a
        // strip of its own.
        if (t < 4) {
            if (t >= static_cast<int>(m_ThemeButtonPlaceholder.size())) {
                Log::Error("The map has no button placeholder for theme {}.", t);
                continue;
            }
            m_ThemeButtonPlaceholder[static_cast<std::size_t>(t)] *= m_MapScaleFactor;
            rect->SetAnchoredPosition(m_ThemeButtonPlaceholder[static_cast<std::size_t>(t)]);
            continue;
        }
        // Each later theme adds a strip above the map, drawn behind the buttons.
        const std::string partPath =
            fmt::format(fmt::runtime(MapPartsPath), (*themes)[static_cast<std::size_t>(t)].map_part_img_name);
        std::shared_ptr<const Prefab> partPrefab = context->resources.LoadPrefab(partPath);
        SceneObject* part = partPrefab ? GetScene().Instantiate(*partPrefab, &mapTransform) : nullptr;
        RectTransform* partRect = part ? RectTransform::Of(*part) : nullptr;
        // The strip prefab must have the button's anchor as its first child and the decoration as
        // its second.
        Transform* anchor = part ? part->GetTransform().GetChild(0) : nullptr;
        Transform* decoration = part ? part->GetTransform().GetChild(1) : nullptr;
        if (!partRect || !anchor || !decoration) {
            Log::Error("The map strip '{}' is missing or has not its two children.", partPath);
            continue;
        }
        part->GetTransform().SetSiblingIndex(0);
        // The strip is resized through its size, not its local scale, so its children do not
        // follow by themselves and are scaled one by one below.
        partRect->SetSizeDelta(partRect->SizeDelta() * m_MapScaleFactor);
        const float height = partRect->SizeDelta().y;
        partRect->SetAnchoredPosition({0.f, h + height / 2.f});
        if (RectTransform* deco = RectTransform::Of(decoration->Object())) {
            deco->SetSizeDelta(deco->SizeDelta() * m_MapScaleFactor);
            deco->SetAnchoredPosition(deco->AnchoredPosition() * m_MapScaleFactor);
        }
        RectTransform* anchorRect = RectTransform::Of(anchor->Object());
        if (anchorRect)
            anchorRect->SetAnchoredPosition(anchorRect->AnchoredPosition() * m_MapScaleFactor);
        // The button sits on the strip's anchor, in the map's centred space.
        const glm::vec2 anchorPos = anchorRect ? anchorRect->AnchoredPosition() : glm::vec2(0.f);
        rect->SetAnchoredPosition(glm::vec2(0.f, h + height / 2.f) + anchorPos);
        // A strip that failed has left the loop turn before this point, so the next strip takes
        // its place and no gap opens.
        h += height;
    }
    RectTransform* comingSoon = Bind<RectTransform>(TransComingSoon);
    if (comingSoon)
        comingSoon->SetAnchoredPosition({0.f, h + 25.f});
    // The new items and strips need another layout pass, because the positions read below are
    // those of the transforms.
    map->UpdateLayoutRecursive();
    // Forced, since the new buttons show no state yet while the themes' dirty flags may already be
    // clear.
    RefreshDirtyThemeItem(true);
    // The height of the first button serves as the standard margin from the bottom: it is used for
    // centring and for the room left above the cloud.
    if (!m_MapThemeItems.empty() && m_MapThemeItems[0])
        m_FirstThemeDisFromBottom = LocalY(RectTransform::Of(m_MapThemeItems[0]->GetObject()));
    // The full scroll height: the top edge of the coming-soon block plus its margin, or the bare
    // map when the block is missing. RefreshMapSizeAndPos returns to this value when no cloud
    // limits the map.
    m_MaxThemesContainerSizeY =
        comingSoon ? LocalY(comingSoon) + comingSoon->Size().y / 2.f + m_ComingSoonTopMargin : map->Size().y;
    if (RectTransform* content = Bind<RectTransform>(TransThemesContainer))
        content->SetSizeWithCurrentAnchors(1, m_MaxThemesContainerSizeY);
    if (SceneObject* cloud = BindObject(TransMysteryCloud)) {
        cloud->GetTransform().SetLocalScale(glm::vec3(m_MapScaleFactor));
        // Last among its siblings, so the cloud is drawn over the buttons and strips it hides.
        cloud->GetTransform().SetAsLastSibling();
    }
    SetInputBlocked(false);
}

void MapForm::FitViewportAboveBanner() {
    auto* scroll = Bind<ScrollRect>(SrectThemes);
    RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!viewport)
        return;
    // Read at each opening: the banner is measured a few frames after it opens, which may be
    // after the map was built.
    MapFormFlow* flow = Flow();
    // A banner of 152 gives an inset of 150: the viewport becomes 150 shorter and moves up by 75,
    // so with centred pivot and stretched anchors its bottom rises by 150 and its top stays. Both
    // values are set outright, so repeated openings do not add up. Without a flow the inset is 0.
    const float inset = std::max(0.f, (flow ? flow->BannerHeight() : 0.f) - 2.f);
    viewport->SetSizeDelta({viewport->SizeDelta().x, -inset});
    viewport->SetAnchoredPosition({viewport->AnchoredPosition().x, inset / 2.f});
}

void MapForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The slide-in callback keeps a copy of this number and does nothing if the map has been
    // closed or opened again since.
    const int opening = ++m_Opening;
    MapFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    m_ShowSelectClickGuide = false;
    m_SlideInDone = false;
    // ContinueGame compares the current theme with this one to tell whether the level must change.
    m_CachedThemeIndex = player ? player->CurrentTheme() : 0;
    m_DelayClose = m_TransitionDelay = false;
    m_CloseTimer = m_TransitionDelayTimer = 0.f;

    RectTransform* background = Bind<RectTransform>(TransBackground);
    auto* tweens = GetScene().Service<TweenManager>();
    // The back key and the input overlay stay locked during the slide-in; CheckGuide releases
    // both.
    m_HardwareButtonEnabled = false;
    if (flow)
        flow->SetOfflineRewardLocked(true);
    SetInputBlocked(true);
    if (background && tweens) {
        BackgroundSlide::SetX(*background, SlideDistance());
        BackgroundSlide::To(*tweens, *background, 0.f).OnComplete([this, opening] {
            if (opening == m_Opening && Visible())
                CheckGuide();
        });
    }

    // The order matters: the items take their states, the viewport and the content get their
    // sizes, and CenterOnSelectedItem at the end reads those sizes to clamp the scroll.
    RefreshDirtyThemeItem(false);
    FitViewportAboveBanner();
    RefreshMapSizeAndPos();
    if (auto* events = GetScene().Service<EventBus>()) {
        m_GoldChanged = events->Subscribe<GoldChangedEventArgs>([this](const GoldChangedEventArgs& e) {
            // While a gold count rolls the label, the event must not overwrite it; the count's end
            // callback writes the live balance.
            if (m_EnableGoldRefresh)
                if (auto* t = Bind<Text>(UtmpGoldAmount))
                    t->SetText(NumberUtility::GetDisplayNumber(e.NewGoldAmount));
        });
        m_DiamondChanged =
            events->Subscribe<DiamondChangedEventArgs>([this](const DiamondChangedEventArgs& e) {
                if (auto* t = Bind<Text>(UtmpDimondAmount))
                    t->SetText(NumberUtility::GetDisplayNumber(e.NewDiamondAmount));
            });
    }
    if (player) {
        if (auto* t = Bind<Text>(UtmpGoldAmount))
            t->SetText(NumberUtility::GetDisplayNumber(player->Gold()));
        if (auto* t = Bind<Text>(UtmpDimondAmount))
            t->SetText(NumberUtility::GetDisplayNumber(player->Diamond()));
    }
    // A theme that can be bought takes precedence over the selected one, as it is the next goal.
    // With neither, the index stays -1 and the centring returns without moving the map.
    int priced = -1, selected = -1;
    for (int t = 0; flow && t < flow->ThemeCount(); ++t) {
        const ThemeData* data = flow->Theme(t);
        if (data && data->currentState == ThemeState::Priced)
            priced = t;
        if (data && data->currentState == ThemeState::Selected)
            selected = t;
    }
    CenterOnSelectedItem(priced >= 0 ? priced : selected, false);
    // Without tweens the slide-in is over at once.
    if (!background || !tweens)
        CheckGuide();
}

// The single end of the slide-in, whether reached by the tween or directly without one. It unlocks
// the form first and then takes part of that back if the unlock guide has to run.
void MapForm::CheckGuide() {
    m_SlideInDone = true;
    MapFormFlow* flow = Flow();
    if (flow)
        flow->SetMainCameraEnabled(false);
    m_HardwareButtonEnabled = true;
    SetInputBlocked(false);
    SetScrolling(true);
    auto* context = GetScene().Service<EngineContext>();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (!context || !player ||
        GuideComponent::IsGuideDone(context->Prefs(), Constant::SaveKey::FirstUnlockThemeGuide) ||
        !flow->HasPricedTheme() || player->MaxUnlockedTheme() != 0)
        return;
    // The guide holds back every other touch and the back key until the purchase: shown while the
    // gold is short, it would leave the player no way off the map.
    const auto* themes = DataManager::DrThemeDataList();
    if (!themes || themes->size() < 2 || !player->CanAffordGold((*themes)[1].unlock_price))
        return;
    // Takes back the scrolling and the back key enabled a few lines above. The flag tells
    // OnThemeButtonClick that the guide is running.
    SetScrolling(false);
    m_HardwareButtonEnabled = false;
    m_ShowSelectClickGuide = true;
    StartThemeGuide(kFirstGuideRadius);
}

// Used twice in the guide: first to lead to the purchase, then with a larger circle to lead to the
// bought theme. The mask is played again on the second call, while the form is opened just when it
// is not up already.
void MapForm::StartThemeGuide(float radius) {
    GuideComponent* guide = GameEntry::Guide;
    MapThemeItem* item = ThemeItem(1);
    if (!guide || !item)
        return;
    // The guide circles placeholder 1, where the second theme's button stands.
    RectTransform* target = RectTransform::Of(item->GetObject());
    if (GuideMask* mask = guide->CurrentGuideMask(); mask && target)
        mask->Play(target, true, radius);
    if (!guide->HasGuideForm(GuideFormID::UnlockThemeGuideForm))
        guide->OpenGuide(GuideFormID::UnlockThemeGuideForm, MaskGuideArgs{LocalPosOf(target)});
}

void MapForm::HideThemeGuide() {
    GuideComponent* guide = GameEntry::Guide;
    if (!guide)
        return;
    guide->HideGuide(GuideFormID::UnlockThemeGuideForm);
    if (GuideMask* mask = guide->CurrentGuideMask())
        mask->Close();
}

// Acts by the theme's state: a selected one returns to the level, an unlocked one is switched to,
// and a priced one is bought while the map stays open. Locked and mystery themes just play their
// click reaction.
void MapForm::OnThemeButtonClick(int themeIndex) {
    if (IsInputBlocked())
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    MapFormFlow* flow = Flow();
    MapThemeItem* item = ThemeItem(themeIndex);
    const ThemeData* data = flow ? flow->Theme(themeIndex) : nullptr;
    if (!flow || !item || !data)
        return;
    flow->SetMainCameraEnabled(true);
    switch (data->currentState) {
    case ThemeState::Selected:
        // Blocks further clicks at once, since the form stays visible for a while after leaving
        // has begun.
        SetInputBlocked(true);
        if (m_ShowSelectClickGuide) {
            m_ShowSelectClickGuide = false;
            HideThemeGuide();
        }
        ContinueGame(false);
        item->SelectedClick();
        break;
    case ThemeState::Unlocked:
        SetInputBlocked(true);
        // Must come before ContinueGame, which reads the player's current theme to choose between
        // sliding out and changing the level.
        flow->SelectTheme(themeIndex);
        RefreshDirtyThemeItem(false);
        ContinueGame(true);
        item->SelectedClick();
        break;
    case ThemeState::Priced: {
        // A refused purchase changes nothing here; the button just reacts to the click.
        if (!flow->PurchaseTheme(themeIndex)) {
            item->MestoryClick();
            break;
        }
        // The cloud moves when there is a theme after the bought one. With 6 themes, buying theme
        // 4 starts the routine and buying theme 5 does not.
        if (themeIndex + 1 < flow->ThemeCount())
            StartRoutine(PurchaseThemeRoutine());
        RefreshDirtyThemeItem(false);
        // The guide's first half ends with the purchase. It is marked done here, so leaving the
        // map before the second half will not bring it back at the next opening.
        if (m_ShowSelectClickGuide) {
            if (auto* context = GetScene().Service<EngineContext>())
                GuideComponent::MarkGuideDone(context->Prefs(), Constant::SaveKey::FirstUnlockThemeGuide);
            HideThemeGuide();
            StartRoutine(ShowSelectedClickGuideRoutine());
        }
        break;
    }
    case ThemeState::Locked:
        item->LockedClick();
        break;
    case ThemeState::Mystery:
        item->MestoryClick();
        break;
    case ThemeState::None:
        break;
    }
}

Routine MapForm::PurchaseThemeRoutine() {
    SetInputBlocked(true);
    if (auto* cloud = Bind<ClipPlayer>(OldAnimMysteryCloud))
        cloud->Play(CloudClip);
    auto* scroll = Bind<ScrollRect>(SrectThemes);
    auto* tweens = GetScene().Service<TweenManager>();
    // A normalized position of 1 is the top. A map already within the last tenth is left where it
    // is.
    if (scroll && tweens && scroll->VerticalNormalizedPosition() < 0.9f)
        tweens->To(
            TweenTarget(scroll), [scroll] { return scroll->VerticalNormalizedPosition(); },
            [scroll](const float& v) { scroll->SetVerticalNormalizedPosition(v); }, 1.f, kSlideSeconds);
    co_await Seconds(kWaitSeconds);
    // Comes after the wait because it rewinds the cloud's clip and moves the cloud to its next
    // place; done earlier, it would cut the opening animation short.
    RefreshMapSizeAndPos();
    SetInputBlocked(false);
}

Routine MapForm::ShowSelectedClickGuideRoutine() {
    SetInputBlocked(true);
    co_await Seconds(kWaitSeconds);
    m_ShowSelectClickGuide = true;
    StartThemeGuide(kSecondGuideRadius);
    SetInputBlocked(false);
}

// Leaves the map in one of two ways. With the theme unchanged and the game not over, the map
// slides out over the running level and closes. Otherwise the transition form covers the screen
// and OnUpdate later closes the map and changes the level.
void MapForm::ContinueGame(bool isUnlockState) {
    m_HardwareButtonEnabled = false;
    MapFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (flow && player && !flow->IsGameOver() && player->CurrentTheme() == m_CachedThemeIndex) {
        RectTransform* background = Bind<RectTransform>(TransBackground);
        auto* tweens = GetScene().Service<TweenManager>();
        // Copied for the slide-out callback, so an old tween cannot close a newer opening.
        const int opening = m_Opening;
        if (background && tweens) {
            BackgroundSlide::To(*tweens, *background, SlideDistance(), kSlideOutDelay)
                .OnComplete([this, opening] {
                    if (opening == m_Opening && Visible())
                        Close();
                });
        } else {
            Close();
        }
        // Called as the slide-out starts, so the level is resumed while the map is still moving
        // away.
        flow->ResumeGame();
        return;
    }
    if (flow)
        flow->SetChangedSkin(false);
    // For a newly chosen theme the transition form opens 0.2 s later; in the other case it opens
    // below at once.
    if (isUnlockState) {
        m_TransitionDelay = true;
        m_TransitionDelayTimer = 0.f;
        return;
    }
    m_DelayClose = true;
    m_CloseTimer = 0.f;
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::TransitionForm);
    if (SceneObject* back = BindObject(BtnBack))
        back->GetTransform().SetLocalScale(glm::vec3(1.f));
}

void MapForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_DelayClose) {
        m_CloseTimer += elapseSeconds;
        if (m_CloseTimer >= kCloseDelay) {
            m_DelayClose = false;
            MapFormFlow* flow = Flow();
            PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
            // The player is fetched before closing and the level is changed after it. The return
            // then keeps the rest of the update from running on a closed form.
            Close();
            if (flow && player)
                flow->ChangeLevel(player->CurrentThemeLevel());
            return;
        }
    }
    // Stands below the close timer, so the 0.5 s begin to count in the frame after the transition
    // form opened.
    if (m_TransitionDelay) {
        m_TransitionDelayTimer += elapseSeconds;
        if (m_TransitionDelayTimer >= kTransitionDelay) {
            m_TransitionDelay = false;
            m_DelayClose = true;
            m_CloseTimer = 0.f;
            UIExtension::OpenUIForm(GameEntry::UI, UIFormId::TransitionForm);
        }
    }
    auto* input = GetScene().Service<Input>();
    // The flag is off during the slide-in, the guide and the leaving, so the back key cannot
    // interrupt any of them.
    if (m_HardwareButtonEnabled && input && input->BackPressed()) {
        input->ResetInputAxes();
        OnBackButtonClick();
    }
    m_GoldCounter.OnUpdate(elapseSeconds, realElapseSeconds);
}

void MapForm::OnBackButtonClick() {
    if (IsInputBlocked())
        return;
    // A second tap during the slide-out finds the input blocked and cannot start another exit.
    SetInputBlocked(true);
    PlayUISound(UISoundId::ButtonClickSoundId);
    if (MapFormFlow* flow = Flow())
        flow->SetMainCameraEnabled(true);
    ContinueGame(false);
}

void MapForm::OnClose(bool isShutdown, const std::any& userData) {
    // Makes the slide callbacks of this opening out of date, so one that still fires neither
    // starts the guide nor closes the form again.
    ++m_Opening;
    if (!isShutdown) {
        // Pairs with the lock taken in OnOpen; without it the offline reward would stay locked
        // after the map is gone.
        if (MapFormFlow* flow = Flow())
            flow->SetOfflineRewardLocked(false);
        m_GoldCounter.Reset();
        if (GameEntry::CollecEffect)
            GameEntry::CollecEffect->ReleaseAllCollectEffect();
        m_GoldChanged.Reset();
        m_DiamondChanged.Reset();
    }
    UGuiForm::OnClose(isShutdown, userData);
}

// Carries theme states to the buttons and clears each dirty flag once it has been shown. The loop
// ends at the shorter of themes and items, and themes without a table row are skipped. With
// forceRefresh, clean themes are redrawn as well.
void MapForm::RefreshDirtyThemeItem(bool forceRefresh) {
    MapFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    const auto* themes = DataManager::DrThemeDataList();
    if (!flow || !themes)
        return;
    for (int t = 0; t < flow->ThemeCount() && t < ThemeItemCount(); ++t) {
        ThemeData* data = flow->Theme(t);
        MapThemeItem* item = ThemeItem(t);
        if (!data || !item || t >= static_cast<int>(themes->size()))
            continue;
        const std::int64_t price = (*themes)[static_cast<std::size_t>(t)].unlock_price;
        if (data->isDirty || forceRefresh) {
            data->isDirty = false;
            item->SetState(data->currentState);
            if (data->currentState == ThemeState::Priced)
                item->SetPrice(price);
            else if (data->currentState == ThemeState::Unlocked)
                item->SetIncomes(data->averageIncomes);
        }
        // Outside the dirty test, because the player's gold can change whether a theme is
        // affordable without the theme itself changing.
        if (data->currentState == ThemeState::Priced)
            item->RefreshPurchasableHint(player && player->CanAffordGold(price));
    }
}

// Ends the scrollable map at the first mystery theme, which is covered by the cloud. If there is
// none, or no cloud or place for it, the whole map becomes scrollable.
void MapForm::RefreshMapSizeAndPos() {
    MapFormFlow* flow = Flow();
    int mystery = -1;
    for (int t = 0; flow && t < flow->ThemeCount(); ++t) {
        const ThemeData* data = flow->Theme(t);
        if (data && data->currentState == ThemeState::Mystery) {
            mystery = t;
            break;
        }
    }
    RectTransform* content = Bind<RectTransform>(TransThemesContainer);
    SceneObject* cloud = BindObject(TransMysteryCloud);
    // The cloud places start at theme 2, so mystery theme 2 uses entry 0 and mystery theme 4 uses
    // entry 2.
    const int k = mystery - 2;
    if (mystery < 2 || !cloud || k >= static_cast<int>(m_MysteryCloudPlaceholder.size())) {
        if (mystery >= 2 && cloud)
            Log::Error("The map has no cloud placeholder for theme {}.", mystery);
        if (cloud)
            cloud->SetActive(false);
        if (content)
            content->SetSizeWithCurrentAnchors(1, m_MaxThemesContainerSizeY);
        return;
    }
    cloud->SetActive(true);
    // Shows the first frame of the clip, undoing the end pose left by the animation of an earlier
    // purchase.
    if (auto* clip = Bind<ClipPlayer>(OldAnimMysteryCloud))
        clip->Sample(CloudClip, 0.f);
    RectTransform* cloudRect = RectTransform::Of(*cloud);
    cloudRect->SetAnchoredPosition(m_MysteryCloudPlaceholder[static_cast<std::size_t>(k)] * m_MapScaleFactor);
    // LocalY below reads the transform, so the new anchored position has to be applied first.
    cloudRect->UpdateLayout();
    // With the cloud at 1500 and the first button at 300, the content is 1800 high: the same
    // margin stays above the cloud's position as below the first button.
    if (content)
        content->SetSizeWithCurrentAnchors(1, LocalY(cloudRect) + m_FirstThemeDisFromBottom);
}

void MapForm::CenterOnSelectedItem(int themeIndex, bool showAnimation) {
    MapThemeItem* item = ThemeItem(themeIndex);
    RectTransform* content = Bind<RectTransform>(TransThemesContainer);
    auto* scroll = Bind<ScrollRect>(SrectThemes);
    if (themeIndex < 0 || !item || !content)
        return;
    const float buttonY = LocalY(RectTransform::Of(item->GetObject()));
    // The scroll shows the viewport, which ends above the banner: clamped to the background's
    // taller height, the top of the map would stay under the top bar.
    RectTransform* view =
        scroll && scroll->Viewport() ? scroll->Viewport() : Bind<RectTransform>(TransBackground);
    const float viewHeight = view ? view->Size().y : 0.f;
    // Brings the button to the height the first one has at y = 0, within the scroll range. With
    // content 3000, view 1800 and first button 300, a button at 1000 gives -700; one at 2500 would
    // give -2200 and is held at -1200.
    const float target = std::max(-(buttonY - m_FirstThemeDisFromBottom), -(content->Size().y - viewHeight));
    // Content shorter than the view would give a positive limit, so y is held at 0 and the map
    // stays on its bottom edge.
    const float y = std::min(0.f, target);
    auto* tweens = GetScene().Service<TweenManager>();
    // A move of 10 units or less is not worth a tween and is set directly.
    if (showAnimation && tweens && std::abs(y - content->AnchoredPosition().y) > 10.f) {
        tweens->To(
            TweenTarget(content), [content] { return content->AnchoredPosition().y; },
            [content](const float& v) {
                content->SetAnchoredPosition({content->AnchoredPosition().x, v});
            },
            y, kCenterSeconds);
        return;
    }
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void MapForm::CountGoldEffect(const BigInteger& current, const BigInteger& delta, float duration) {
    // Holds back the gold events until the end callback, which writes the live balance so that
    // changes made during the count are included. The delta is kept in a member because the
    // callback outlives this call's reference.
    m_EnableGoldRefresh = false;
    m_CachedGoldDelta = delta;
    m_GoldCounter.CountNumber(
        current, delta, duration,
        [this] {
            MapFormFlow* flow = Flow();
            if (PlayerData* player = flow ? flow->GetPlayerData() : nullptr)
                if (auto* t = Bind<Text>(UtmpGoldAmount))
                    t->SetText(NumberUtility::GetDisplayNumber(player->Gold()));
            m_EnableGoldRefresh = true;
            ShowGoldAdd(m_CachedGoldDelta);
        },
        true);
}

void MapForm::ShowGoldAdd(const BigInteger& delta) {
    auto* text = Bind<Text>(UtmpGoldAdd);
    if (!text)
        return;
    AddAmountEffect::Show(*text, delta);
    if (auto* icon = Bind<ClipPlayer>(OldAnimGoldIcon))
        icon->Play();
}

glm::vec3 MapForm::GetGoldLocalPos() const {
    return LocalPosOf(Bind<RectTransform>(TransGoldIcon));
}

float MapForm::SlideDistance() const {
    return BackgroundSlide::Distance(Bind<RectTransform>(TransLeft), Bind<RectTransform>(TransRight));
}

void MapForm::SetInputBlocked(bool blocked) {
    SetShown(TransRaycastBlock, blocked);
}

void MapForm::SetScrolling(bool enabled) {
    if (auto* scroll = Bind<ScrollRect>(SrectThemes)) {
        // Stops the movement before switching the scroll off, so leftover speed does not carry on
        // when it is enabled again.
        scroll->StopMovement();
        scroll->SetEnabled(enabled);
    }
}

bool MapForm::IsInputBlocked() const {
    SceneObject* o = BindObject(TransRaycastBlock);
    return o && o->ActiveSelf();
}

bool MapForm::IsCloudShown() const {
    SceneObject* o = BindObject(TransMysteryCloud);
    return o && o->ActiveSelf();
}

// Gives null for an index out of range and also for a theme whose button could not be made.
MapThemeItem* MapForm::ThemeItem(int themeIndex) const {
    if (themeIndex < 0 || themeIndex >= ThemeItemCount())
        return nullptr;
    return m_MapThemeItems[static_cast<std::size_t>(themeIndex)];
}

glm::vec2 MapForm::ThemeButtonReferencePos(int themeIndex) const {
    MapThemeItem* item = ThemeItem(themeIndex);
    Button* button = item ? item->GetButton() : nullptr;
    return RectTransform::CenterOf(button ? &button->GetObject() : nullptr);
}

glm::vec2 MapForm::BackButtonReferencePos() const {
    return RectTransform::CenterOf(BindObject(BtnBack));
}

float MapForm::ContentHeight() const {
    RectTransform* content = Bind<RectTransform>(TransThemesContainer);
    return content ? content->Size().y : 0.f;
}

float MapForm::ContentY() const {
    RectTransform* content = Bind<RectTransform>(TransThemesContainer);
    return content ? content->AnchoredPosition().y : 0.f;
}

const std::string& MapForm::GoldText() const {
    auto* text = Bind<Text>(UtmpGoldAmount);
    // The function returns a reference, so the fallback has to be an object that outlives the
    // call.
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
