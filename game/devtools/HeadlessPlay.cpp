/*
 * Plays the game without a person, by looking at the open screens and touching them as a player
 * would. Decide runs at the end of each frame and picks at most one action, which Tap or Drag
 * turns into steps in a queue. Touch takes one step per frame from that queue during the input
 * stage, and the release starts a cooldown before the next decision. Most counters are raised when
 * a touch is queued, not when the game confirms its effect; videos are the exception and are
 * checked against the host's calls. Report puts these counters together with the observer's
 * figures and the game's closing state.
 */
#include "game/devtools/HeadlessPlay.h"

#include "engine/app/EngineContext.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UITreeDump.h"
#include "game/craft/CraftManager.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/economy/BoostManager.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"
#include "game/economy/QuickBuyCommand.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/level/GameManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/themes/ThemeManager.h"
#include "game/ui/AreaCompleteForm.h"
#include "game/ui/CharacterMergeForm.h"
#include "game/ui/CharacterShopForm.h"
#include "game/ui/CraftAreaForm.h"
#include "game/ui/CraftBuildForm.h"
#include "game/ui/CraftBuildItem.h"
#include "game/ui/CraftForm.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MapForm.h"
#include "game/ui/MapThemeItem.h"
#include "game/ui/OfflineRewardForm.h"
#include "game/ui/TimedBoostButton.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/ui/VideoTreeForm.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>

namespace tc::game {

namespace {

// Frames between two touches, so every touch lands on a settled screen.
constexpr int kTapCooldownFrames = 20;
// Touches on one visit of the merge board that change nothing before the bot gives up.
constexpr int kMaxMergeBoardTouches = 40;
// Frames a drag takes from one cell to another.
constexpr int kDragFrames = 12;
// Frames the bot leaves a video to play before it looks again (the host reports it after 3 s).
constexpr int kVideoWaitFrames = 4 * 60;
// In the order of VideoOffer, since Report indexes this list by the enum up to VideoOffer::Count.
// A new offer needs its name at the same place.
constexpr const char* kVideoOfferNames[] = {"level finish", "video tree",   "shop", "board",
                                            "double coin",  "double speed", "squad"};

// Gives nothing for a null object or one without a RectTransform, so callers can pass a failed
// lookup straight in and test only the result.
std::optional<glm::vec2> CenterOf(SceneObject* object) {
    RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->WorldRect().Center();
}

std::optional<glm::vec2> CenterOf(Transform* t) {
    return t ? CenterOf(&t->Object()) : std::nullopt;
}

// The open cell with the lowest character below the level, or null.
MergeSlot* LowestBelow(const std::vector<MergeSlot*>& slots, int level) {
    // The comparisons are strict: a character at the level itself does not qualify, and the first
    // cell wins a tie. With level 4 and open cells holding 5, 2, 2 and 4, the result is the first
    // 2.
    MergeSlot* lowest = nullptr;
    for (MergeSlot* slot : slots)
        if (slot && !slot->IsLocked() && !slot->IsEmpty() && slot->SkinIndex() < level &&
            (!lowest || slot->SkinIndex() < lowest->SkinIndex()))
            lowest = slot;
    return lowest;
}

} // namespace

HeadlessPlay::HeadlessPlay(EngineContext& context, PlayStatsObserver& observer, bool autobuy, bool takeVideos)
    : m_Context(context), m_Observer(observer), m_AutoBuy(autobuy), m_TakeVideos(takeVideos) {
    // Only the deciding hook is set here; the touch hook waits for the first Decide, because its
    // place in the input stage depends on when it is added.
    m_DecideHook = context.AddStageHook(FrameStage::EndOfFrame, [this] { Decide(); });
}

HeadlessPlay::~HeadlessPlay() {
    // Both callbacks hold this object, so they are released before the members they use go away.
    m_DecideHook.Reset();
    m_TouchHook.Reset();
}

GameManager* HeadlessPlay::Game() const {
    return GameEntry::Game;
}

// Finds the cheapest upgrade the gold covers and returns where to touch its button. On success
// kind is 0 for speed, 1 for count or 2 for capacity; when no upgrade is affordable it is -1. The
// early returns leave kind as the caller set it, so it may be used only together with a returned
// position.
std::optional<glm::vec2> HeadlessPlay::CheapestUpgradeTap(int& kind) const {
    GameManager* game = Game();
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    if (!game || !menu || game->IsLevelOver() || !game->GetFellerCrowdManager() || !game->GetPlayerData())
        return std::nullopt;
    FellerCrowdManager& crowd = *game->GetFellerCrowdManager();
    if (!crowd.IsActuated())
        return std::nullopt;
    const BigInteger& gold = game->GetPlayerData()->Gold();
    const BigInteger* costs[3] = {&crowd.CurrentSpeedCost, &crowd.CurrentCountCost,
                                  &crowd.CurrentCapacityCost};
    kind = -1;
    for (int i = 0; i < 3; ++i) {
        const BigInteger& cost = *costs[i];
        // A negative cost is never picked, while a cost equal to the gold is. With gold 50 and
        // costs 60, 40 and 40 the choice is count: speed is too dear, and the strict comparison
        // keeps the first of two equal costs.
        if (cost < BigInteger(0) || cost > gold)
            continue;
        if (kind < 0 || cost < *costs[kind])
            kind = i;
    }
    if (kind < 0)
        return std::nullopt;
    return menu->UpgradeButtonReferencePos(kind);
}

// Works down a list of screens and stops at the first one open, even if there is nothing to touch
// on it yet. The order matters: a form that can lie over another is asked for before it, such as
// the shop and the unlock notice before the merge board. The main menu's own choices come last,
// when none of those forms is open.
void HeadlessPlay::Decide() {
    // Touches go in right after the runner clears the frame's input, so the UI sees them.
    if (!m_TouchHook.Active())
        m_TouchHook = m_Context.AddStageHook(FrameStage::Input, [this] { Touch(); });
    // A gesture is played out in full before anything new is decided, so its steps are not mixed
    // with those of another.
    if (!m_Steps.empty())
        return;
    // A tapped offer counts once the host has shown its video.
    if (m_PendingVideo) {
        // Reached at the end of the frame that delivered the release, ahead of the waits below.
        // With 2 videos shown before the tap, a count of 3 credits the offer. The pending mark is
        // cleared either way, so a tap that showed no video by then is not counted.
        if (VideosShown() > m_VideosShownBefore)
            ++m_Videos[static_cast<int>(*m_PendingVideo)];
        m_PendingVideo.reset();
    }
    // The second counter moves only once the first has run out. After a plain tap the 20th call
    // gets through, provided no video wait is left. After a video tap the 240 frames start
    // counting at that 20th call, so the 259th is the first to act.
    if (--m_Cooldown > 0 || --m_VideoWait > 0)
        return;
    // A save set aside with a backup on offer: the player takes the backup. The form table is
    // loaded by the time the offer shows; the game waits for the answer.
    if (m_Context.startupBackup && GameEntry::UI &&
        UITreeDump::Shows(GameEntry::UI->GetScene(), "SaveMovedForm/Body/Restore")) {
        if (auto* moved = UIExtension::GetUIForm(GameEntry::UI, UIFormId::SaveMovedForm))
            if (auto restore = CenterOf(moved->GetTransform().Find("Body/Restore")))
                Tap(*restore);
        // Returns with or without a touch, so nothing else is tried while the offer is up.
        return;
    }
    GameManager* game = Game();
    // Forms are found through the form table, which loads with the player data: asking earlier
    // logs a missing row for every form.
    if (!game || !game->GetPlayerData())
        return;
    auto* ui = GameEntry::UI;
    if (auto* video = dynamic_cast<VideoTreeForm*>(UIExtension::GetUIForm(ui, UIFormId::VideoTreeForm))) {
        DecideVideoTree(*video);
        return;
    }
    if (auto* offline =
            dynamic_cast<OfflineRewardForm*>(UIExtension::GetUIForm(ui, UIFormId::OfflineRewardForm))) {
        if (offline->IsGetButtonShown() && !offline->IsCollected()) {
            Tap(offline->GetButtonReferencePos());
            ++m_OfflineCollects;
        }
        // With the button not yet shown, or the reward already collected, the bot just waits for
        // the form to change.
        return;
    }
    if (auto* finish = dynamic_cast<GameFinishForm*>(UIExtension::GetUIForm(ui, UIFormId::GameFinishForm))) {
        // Three times the reward for a video, once the video button has settled.
        if (m_TakeVideos && !finish->IsCollected() && !finish->IsEventBlockShown()) {
            TakeVideo(VideoOffer::LevelFinish, finish->VideoButtonReferencePos());
            return;
        }
        // Also reached by a bot that takes videos, while the event block keeps it from the video
        // button.
        if (finish->IsGetButtonShown() && !finish->IsCollected()) {
            Tap(finish->GetButtonReferencePos());
            ++m_Collects;
        }
        return;
    }
    // The rating prompt: a player who plays on closes it.
    if (auto* rate = UIExtension::GetUIForm(ui, UIFormId::RateForm)) {
        if (auto close = CenterOf(rate->GetTransform().Find("Dialog/Close")))
            Tap(*close);
        return;
    }
    if (auto* shop =
            dynamic_cast<CharacterShopForm*>(UIExtension::GetUIForm(ui, UIFormId::CharacterShopForm))) {
        DecideShop(*shop);
        return;
    }
    // A new character level announces itself over the board; the player reads it and taps OK.
    if (auto* unlock = UIExtension::GetUIForm(ui, UIFormId::CharacterUnlockForm)) {
        if (auto ok = CenterOf(unlock->GetTransform().Find("Body/Ok")))
            Tap(*ok);
        return;
    }
    if (auto* merge =
            dynamic_cast<CharacterMergeForm*>(UIExtension::GetUIForm(ui, UIFormId::CharacterMergeForm))) {
        // Touches count against the limit only while they change nothing: a board with diamonds to
        // spare takes many buys and merges in one visit.
        if (auto* manager = GameEntry::Game ? GameEntry::Game->GetCharacterMergeManager() : nullptr) {
            const PlayerData& player = manager->Player();
            if (player.MergeSlotCharacterIDs != m_LastBoard || !(player.Diamond() == m_LastBoardDiamonds)) {
                m_LastBoard = player.MergeSlotCharacterIDs;
                m_LastBoardDiamonds = player.Diamond();
                m_MergeTouchesThisVisit = 0;
            }
        }
        // The limit is for touches in a row without effect. A board that stopped answering would
        // otherwise hold the bot here, since this branch returns for as long as the form is open.
        if (m_MergeTouchesThisVisit >= kMaxMergeBoardTouches) {
            m_Observer.Stop("the bot could not get past the merge board");
            return;
        }
        // Only a queued touch counts; frames spent waiting for the board to slide in do not use up
        // the limit.
        if (DecideMergeBoard(*merge))
            ++m_MergeTouchesThisVisit;
        return;
    }
    if (DecideCraft())
        return;
    // Getting this far means that neither the board nor the shop is open, so the visit is over and
    // its once-only marks are cleared. The shop is opened from the board and returns further up,
    // so a trip there and back keeps the marks. Without that the bot would go to the shop again
    // each time it came back.
    m_MergeTouchesThisVisit = 0;
    m_BoardSlotVideoTried = false;
    m_ShopVisited = false;
    m_ShopVideoTried = false;
    m_BuyingDone = false;
    m_LastBuyDiamonds.reset();
    if (auto* map = dynamic_cast<MapForm*>(UIExtension::GetUIForm(ui, UIFormId::MapForm))) {
        DecideMap(*map);
        return;
    }
    // Spending on themes and craft tasks comes before boosts and upgrades; the first choice that
    // queues a touch ends the turn.
    if (DecideOpenMap() || DecideOpenCraft())
        return;
    if (m_TakeVideos && DecideBoost())
        return;
    if (!m_AutoBuy)
        return;
    // A theme on sale is worth more than another upgrade level: the bot saves up for it.
    if (ThemeManager* themes = game->GetThemeManager(); themes && themes->HasPricedTheme())
        return;
    int kind = -1;
    if (auto tap = CheapestUpgradeTap(kind)) {
        Tap(*tap);
        ++m_Upgrades;
        ++m_UpgradesByKind[kind];
    }
}

// Looks for a boost button on the main menu that offers a video, and takes the first one that is
// ready. It returns false when the menu is blocked, a transition is showing, no video is ready or
// no button qualifies, and Decide then goes on to the upgrades.
bool HeadlessPlay::DecideBoost() {
    GameManager* game = Game();
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    FellerCrowdManager* crowd = game ? game->GetFellerCrowdManager() : nullptr;
    BoostManager* boosts = crowd ? crowd->BoostManager() : nullptr;
    if (!menu || !boosts || game->IsLevelOver() || menu->IsEventBlockShown() ||
        !Platform::IsVideoAdsReady() || UIExtension::HasUIForm(GameEntry::UI, UIFormId::TransitionForm))
        return false;
    // Indexed by BoostId, so the order must match that enum and not just the loop below.
    constexpr VideoOffer kinds[] = {VideoOffer::DoubleCoin, VideoOffer::DoubleSpeed, VideoOffer::Squad};
    for (BoostId id : {BoostId::TimedBoostDoubleCoin, BoostId::TimedBoostDoubleSpeed, BoostId::BoostSquad}) {
        TimedBoostButton* button = menu->BoostButton(id);
        // A button that is hidden, still moving or not offering a video would waste the tap and
        // the long video wait after it. A boost already running is passed over as well.
        if (!button || !button->GetObject().ActiveInHierarchy() || !button->IsVisible() ||
            !button->IsClickable() || !button->IsVideoState() || !button->IsSettled() ||
            boosts->IsBoosting(id))
            continue;
        if (auto at = CenterOf(&button->GetObject())) {
            TakeVideo(kinds[static_cast<int>(id)], *at);
            return true;
        }
    }
    return false;
}

void HeadlessPlay::DecideShop(CharacterShopForm& shop) {
    // The free character for a video, once a visit; then back to the board.
    if (m_TakeVideos && !m_ShopVideoTried && Platform::IsVideoAdsReady()) {
        const auto& data = shop.ItemData();
        const auto& items = shop.Items();
        // The item data and the item objects are walked side by side, so the loop ends with the
        // shorter list, and an entry without an object is skipped.
        for (std::size_t i = 0; i < data.size() && i < items.size(); ++i) {
            if (data[i].currentState != CharacterShopItemState::VideoAD || !items[i])
                continue;
            if (auto at = CenterOf(items[i]->GetTransform().Find("Button"))) {
                // Marked before the outcome is known: if the offer does not go through, the next
                // turn closes the shop instead of tapping the same button again.
                m_ShopVideoTried = true;
                TakeVideo(VideoOffer::Shop, *at);
                return;
            }
        }
    }
    if (auto close = CenterOf(shop.GetTransform().Find("Background/Close")))
        Tap(*close);
}

// Returns true when a touch was queued and false while waiting; Decide leaves the form either way.
// The two modes do not mix: with videos on the bot waits for the video button, with videos off it
// waits for No thanks.
bool HeadlessPlay::DecideVideoTree(VideoTreeForm& form) {
    // The answer is already given and the form is on its way out, so another tap has no use.
    if (form.IsNoThanksClicked())
        return false;
    if (m_TakeVideos && form.IsVideoButtonShown()) {
        TakeVideo(VideoOffer::VideoTree, form.VideoButtonReferencePos());
        return true;
    }
    if (!m_TakeVideos && form.IsNoThanksButtonShown()) {
        Tap(form.NoThanksButtonReferencePos());
        ++m_NoThanks;
        return true;
    }
    return false;
}

void HeadlessPlay::DecideMap(MapForm& form) {
    GameManager* game = Game();
    ThemeManager* themes = game ? game->GetThemeManager() : nullptr;
    if (!themes || form.IsInputBlocked() || !form.IsBackButtonUsable())
        return;
    // Both stay -1 when no theme is in that state, so an index is tapped only in a branch where
    // its theme is expected to exist.
    int priced = -1, selected = -1;
    for (const ThemeData& data : themes->ThemeDataArray()) {
        if (data.currentState == ThemeState::Priced)
            priced = data.themeIndex;
        if (data.currentState == ThemeState::Selected)
            selected = data.themeIndex;
    }
    const DRThemeData* pricedRow = themes->Row(priced);
    const bool affordable = pricedRow && game->GetPlayerData()->CanAffordGold(pricedRow->unlock_price);
    // While the click guide shows, the bot taps a theme instead of the back button: the priced one
    // if there is one, otherwise the selected one. The priced theme is tapped even when gold is
    // short, but it counts as bought only if affordable. Without the guide the bot buys what it
    // can pay for and otherwise goes back.
    if (form.IsSelectClickGuideShown() && themes->HasPricedTheme()) {
        Tap(form.ThemeButtonReferencePos(priced));
        m_ThemesBought += affordable ? 1 : 0;
    } else if (form.IsSelectClickGuideShown()) {
        Tap(form.ThemeButtonReferencePos(selected));
    } else if (affordable) {
        Tap(form.ThemeButtonReferencePos(priced));
        ++m_ThemesBought;
    } else {
        Tap(form.BackButtonReferencePos());
    }
}

// Opens the map only when a priced theme can be paid for now. DecideMap uses the same test, so the
// visit leads to a purchase; opening the map without the gold would make the bot go in and back
// out over and over.
bool HeadlessPlay::DecideOpenMap() {
    GameManager* game = Game();
    ThemeManager* themes = game ? game->GetThemeManager() : nullptr;
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    if (!themes || !menu || game->IsLevelOver() || !themes->HasPricedTheme() ||
        UIExtension::HasUIForm(GameEntry::UI, UIFormId::TransitionForm))
        return false;
    for (const ThemeData& data : themes->ThemeDataArray()) {
        const DRThemeData* row = themes->Row(data.themeIndex);
        if (data.currentState != ThemeState::Priced || !row ||
            !game->GetPlayerData()->CanAffordGold(row->unlock_price))
            continue;
        auto button = CenterOf(menu->GetTransform().Find("Background/Map"));
        // An inactive map button gives false, which lets Decide try the other choices of the menu.
        if (!button || !menu->GetTransform().Find("Background/Map")->Object().ActiveInHierarchy())
            return false;
        Tap(*button);
        return true;
    }
    return false;
}

// Handles the craft screen and the forms that open over it. True means the craft screen is open,
// even when the bot only waits, and Decide must do nothing more this turn. False means it is
// closed, and m_CraftBuildTried is then cleared for the next visit.
bool HeadlessPlay::DecideCraft() {
    auto* ui = GameEntry::UI;
    auto* craftForm = dynamic_cast<CraftForm*>(UIExtension::GetUIForm(ui, UIFormId::CraftForm));
    if (!craftForm) {
        m_CraftBuildTried = false;
        return false;
    }
    // Relies on Decide, which has already checked the game and its player data before calling
    // this.
    CraftManager* craft = Game()->GetCraftManager();
    // Asked before the running sequence, so the form can be continued even while one plays.
    if (auto* complete =
            dynamic_cast<AreaCompleteForm*>(UIExtension::GetUIForm(ui, UIFormId::AreaCompleteForm))) {
        if (!complete->IsEventBlockShown())
            Tap(complete->ContinueButtonReferencePos());
        return true;
    }
    // A sequence of the craft screen plays: a player watches.
    if (!craft || craft->IsScheduleRunning())
        return true;
    if (auto* build = dynamic_cast<CraftBuildForm*>(UIExtension::GetUIForm(ui, UIFormId::CraftBuildForm))) {
        if (!build->IsSettled())
            return true;
        // Builds the first row the player can pay for, one per turn, so the rows are read again
        // after each purchase has changed the wood.
        for (CraftBuildItem* row : build->RowsInUse())
            if (row && row->CanAfford()) {
                Tap(row->BuildButtonReferencePos());
                return true;
            }
        // Nothing left is affordable. The mark stops the bot from opening the same list again at
        // once; without a guide it then leaves by the back button.
        m_CraftBuildTried = true;
        Tap(build->CloseButtonReferencePos());
        return true;
    }
    if (auto* areas = dynamic_cast<CraftAreaForm*>(UIExtension::GetUIForm(ui, UIFormId::CraftAreaForm))) {
        if (!areas->IsHidden() && areas->BackKeyEnabled())
            Tap(areas->CloseButtonReferencePos());
        return true;
    }
    if (craftForm->IsEventBlockShown())
        return true;
    if (craftForm->IsCloseAreaButtonAvailable()) {
        Tap(craftForm->ButtonReferencePos(CraftForm::BtnCloseArea));
        // Cleared again so that the build list gets a fresh look after the area is closed.
        m_CraftBuildTried = false;
        return true;
    }
    auto* guide = GameEntry::Guide;
    const bool guideShown = guide && guide->HasGuideForm(GuideFormID::CraftBuildGuideForm);
    // The tutorial overrides the mark and the task count, because it waits for this very button.
    // Otherwise the list is opened only when a task is available and this visit has not yet run
    // out of affordable ones.
    if (craftForm->IsShown(CraftForm::BtnBuild) &&
        (guideShown || (!m_CraftBuildTried && craft->CalculateCurrentAvailableTaskCount() > 0))) {
        Tap(craftForm->ButtonReferencePos(CraftForm::BtnBuild));
        return true;
    }
    Tap(craftForm->ButtonReferencePos(CraftForm::BtnBack));
    return true;
}

// The craft counterpart of DecideOpenMap: the screen is entered only when it is unlocked and at
// least one task is available.
bool HeadlessPlay::DecideOpenCraft() {
    GameManager* game = Game();
    CraftManager* craft = game ? game->GetCraftManager() : nullptr;
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    if (!craft || !menu || game->IsLevelOver() || !craft->IsUnlocked() ||
        craft->CalculateCurrentAvailableTaskCount() <= 0 ||
        UIExtension::HasUIForm(GameEntry::UI, UIFormId::TransitionForm))
        return false;
    Transform* button = menu->GetTransform().Find("Background/Craft");
    auto at = CenterOf(button);
    // A missing button gives no centre, so this test also guards the use of the pointer after it.
    if (!at || !button->Object().ActiveInHierarchy())
        return false;
    Tap(*at);
    return true;
}

void HeadlessPlay::TakeVideo(VideoOffer kind, glm::vec2 at) {
    Tap(at);
    m_PendingVideo = kind;
    // Tap has only queued its steps, so this count is still the one from before the touch. Decide
    // compares it with a later count to see whether a video really started.
    m_VideosShownBefore = VideosShown();
    m_VideoWait = kVideoWaitFrames;
}

int HeadlessPlay::VideosShown() const {
    auto* scripted = dynamic_cast<const ScriptedHost*>(&m_Context.Host());
    // With a host other than the scripted one this is 0 throughout, so no video is credited,
    // though the waits still apply.
    return scripted ? scripted->Count("internalShowVideoAds") : 0;
}

// Picks one action on the merge board, in a fixed order: tutorials, video offers, a merge, a
// purchase, the trash can, and at last Start. It returns true when a touch was queued, which the
// caller counts against its limit, and false when there is nothing to do yet.
bool HeadlessPlay::DecideMergeBoard(CharacterMergeForm& form) {
    auto& root = form.GetTransform();
    // The board slides in behind an input block; a player waits for it to settle.
    if (Transform* block = root.Find("EventBlock"); block && block->Object().ActiveInHierarchy())
        return false;
    auto* merge = GameEntry::Game ? GameEntry::Game->GetCharacterMergeManager() : nullptr;
    auto* guide = GameEntry::Guide;
    // Either may be missing, so each use below tests its own button first.
    auto quickBuy = CenterOf(root.Find("Background/QuickBuyArea/QuickBuy"));
    auto start = CenterOf(root.Find("Background/StartArea/Start"));
    // The tutorials come first: each lets only its own control through.
    if (guide && guide->HasGuideForm(GuideFormID::BuyWorkerGuideForm) && quickBuy) {
        Tap(*quickBuy);
        ++m_CharactersBought;
        return true;
    }
    if (guide && guide->HasGuideForm(GuideFormID::CutBtnGuideForm) && start) {
        Tap(*start);
        ++m_MergeStarts;
        return true;
    }
    bool mergeGuide = guide && guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm);
    // The board's video offers: the parachute's diamonds, a locked slot, the shop's free character.
    if (m_TakeVideos && !mergeGuide && Platform::IsVideoAdsReady()) {
        if (Transform* parachute = root.Find("Background/Parachute");
            form.IsParachuteActive() && parachute && parachute->Object().ActiveInHierarchy()) {
            if (auto at = CenterOf(parachute)) {
                TakeVideo(VideoOffer::Board, *at);
                return true;
            }
        }
        // One locked slot is tried per visit, marked before the tap, so a video that does not
        // unlock it does not bring the bot back to it.
        if (!m_BoardSlotVideoTried)
            for (MergeSlot* slot : form.Slots())
                if (slot && slot->IsLocked())
                    if (auto at = CenterOf(&slot->GetObject())) {
                        m_BoardSlotVideoTried = true;
                        TakeVideo(VideoOffer::Board, *at);
                        return true;
                    }
        // The shop is worth a trip only while a cell is free, and once per visit.
        if (!m_ShopVisited && merge && merge->GetEmptySlot())
            if (auto shopButton = CenterOf(root.Find("Background/Shop"))) {
                m_ShopVisited = true;
                Tap(*shopButton);
                return true;
            }
    }
    if (merge) {
        // Two equal characters make the next level, as a player drags one onto the other.
        if (auto [from, to] = merge->FindMergeablePair(); from && to) {
            auto a = CenterOf(&from->GetObject());
            auto b = CenterOf(&to->GetObject());
            if (a && b) {
                Drag(*a, *b);
                ++m_Merges;
                return true;
            }
        }
        // During the merge tutorial nothing but the merge may be touched. Without a pair the bot
        // waits here instead of falling through to the purchase or Start.
        if (mergeGuide)
            return false;
        // Spare diamonds buy the cheapest character while there is room for it.
        // A buy that did not take (the board refused it) ends buying for this visit.
        const BigInteger& diamonds = merge->Player().Diamond();
        // With 100 diamonds noted at the last purchase, still finding 100 means it was refused and
        // buying ends; finding 60 means it worked and may go on. Merges return before this point,
        // so the comparison can come several touches after the purchase.
        if (m_LastBuyDiamonds && *m_LastBuyDiamonds == diamonds)
            m_BuyingDone = true;
        m_LastBuyDiamonds.reset();
        if (m_AutoBuy && !m_BuyingDone && quickBuy && QuickBuyCommand(*merge).Query() == CommandStatus::Ok) {
            m_LastBuyDiamonds = diamonds;
            Tap(*quickBuy);
            ++m_CharactersBought;
            return true;
        }
        // A full board without a pair takes no new character: the lowest one, left below what the
        // quick buy sells and so never to be matched, goes on the trash can for half its price.
        if (m_AutoBuy && !m_BuyingDone && !merge->GetEmptySlot() && diamonds >= merge->CurrentQuickBuyPrice)
            if (MergeSlot* lowest = LowestBelow(form.Slots(), merge->CurrentQuickBuySkinIndex))
                if (auto from = CenterOf(&lowest->GetObject()))
                    if (auto trash = CenterOf(root.Find("Background/Trash"))) {
                        Drag(*from, *trash);
                        ++m_Trashed;
                        return true;
                    }
    }
    // The last choice: the bot leaves the board only when there is nothing to merge, buy or trash.
    // It is also the way out when the merge manager is missing.
    if (start) {
        Tap(*start);
        ++m_MergeStarts;
        return true;
    }
    return false;
}

// Queues a press and a release at the same point, which Touch delivers in two successive frames.
// Nothing reaches the input before the next input stage.
void HeadlessPlay::Tap(glm::vec2 at) {
    m_Steps.push_back({TouchStep::Down, at});
    m_Steps.push_back({TouchStep::Up, at});
}

void HeadlessPlay::Drag(glm::vec2 from, glm::vec2 to) {
    m_Steps.push_back({TouchStep::Down, from});
    // The moves are evenly spaced: from x 0 to x 120 they fall at 10, 20 and so on up to 120. The
    // last one is on the target itself, so the release happens where the pointer already is. With
    // the press and the release a drag takes 14 frames.
    for (int i = 1; i <= kDragFrames; ++i)
        m_Steps.push_back({TouchStep::Move, from + (to - from) * (static_cast<float>(i) / kDragFrames)});
    m_Steps.push_back({TouchStep::Up, to});
}

void HeadlessPlay::Touch() {
    if (m_Steps.empty())
        return;
    TouchStep step = m_Steps.front();
    m_Steps.pop_front();
    switch (step.kind) {
    case TouchStep::Down:
        m_Context.input.PointerDown(step.at);
        break;
    case TouchStep::Move:
        m_Context.input.PointerMove(step.at);
        break;
    case TouchStep::Up:
        m_Context.input.PointerUp(step.at);
        // Started by the release and not by the press, so a long drag still leaves the full pause
        // after it.
        m_Cooldown = kTapCooldownFrames;
        break;
    }
}

// Builds the closing text of a run from three sources: the observer's totals, the game's state at
// this moment and, when a bot played, its own counters. The bot may be null, and its lines are
// then left out, as are the lines of any manager that does not exist. Without a level controller
// there is just one line saying so.
std::string HeadlessPlay::Report(EngineContext& context, const PlayStatsObserver& observer,
                                 const HeadlessPlay* bot, double wallSeconds) {
    GameManager* game = GameEntry::Game;
    if (!game)
        return "Report: the level controller never started.\n";
    const PlayStats& s = observer.Stats();
    double simulated = context.clock.TimePrecise();
    std::string out;
    out += fmt::format("Levels started: {}, finished: {}\n", s.levelsStarted, s.levelsFinished);
    out += fmt::format("Logs delivered: {}\n", s.logsDelivered);
    out += fmt::format("Gold earned: {} ({})\n", s.goldEarned.ToString(),
                       NumberUtility::GetDisplayNumber(s.goldEarned));
    if (auto* crowd = game->GetFellerCrowdManager(); crowd && crowd->BoostManager()) {
        const BoostManager& boosts = *crowd->BoostManager();
        out += fmt::format("Boosts bought: double coin {}, double speed {}, squad {}\n",
                           boosts.BoughtCount(BoostId::TimedBoostDoubleCoin),
                           boosts.BoughtCount(BoostId::TimedBoostDoubleSpeed),
                           boosts.BoughtCount(BoostId::BoostSquad));
        out += fmt::format("Under double coin: {} logs paid {} gold\n", s.logsUnderDoubleCoin,
                           s.goldUnderDoubleCoin.ToString());
    }
    // Level and theme are counted from zero in the save and from one here: level 4 of theme 0
    // reads "level 5 of theme 1". EventLog writes the raw numbers, so the two differ by one.
    if (auto* player = game->GetPlayerData())
        out += fmt::format("Gold now: {}, diamonds: {}, level {} of theme {}\n", player->Gold().ToString(),
                           player->Diamond().ToString(), player->CurrentThemeLevel() + 1,
                           player->CurrentTheme() + 1);
    if (auto* crowd = game->GetFellerCrowdManager()) {
        // A set, so each skin is listed once and in ascending order however many workers wear it.
        // Squad members are left out.
        std::set<int> worn;
        for (const auto& feller : crowd->Fellers())
            if (feller && !feller->IsSquadMember)
                worn.insert(feller->Data().SkinId);
        out += fmt::format("Workers now: {} active, {} working, area {}, wearing {}\n",
                           crowd->ActiveFellerCount(), crowd->WorkingFellerCount(),
                           game->GetPlayerData() ? game->GetPlayerData()->CurrentAreaIndex() : -1,
                           worn.empty() ? std::string("nothing") : fmt::format("{}", fmt::join(worn, " ")));
        // The fastest of each kind, so a boost's effect on the speeds reads at a glance.
        float regular = 0.f, squad = 0.f;
        for (const auto& feller : crowd->Fellers())
            regular = std::max(regular, feller->MaxSpeed());
        for (const auto& member : crowd->FellerSquad())
            squad = std::max(squad, member->MaxSpeed());
        out +=
            fmt::format("Worker top speed now: regular {:.2f}, squad {:.2f} ({} squad members this level)\n",
                        regular, squad, crowd->FellerSquad().size());
    }
    for (std::size_t i = 0; i < s.levelSeconds.size(); ++i)
        out += fmt::format("Level {} took {:.1f} game s\n", i + 1, s.levelSeconds[i]);
    for (std::size_t i = 0; i < s.bossFightSeconds.size(); ++i)
        out += fmt::format("Boss fight {} took {:.1f} game s\n", i + 1, s.bossFightSeconds[i]);
    if (s.bossRewardsPaid > 0)
        out += fmt::format("Boss rewards paid: {}\n", s.bossRewardsPaid);
    out +=
        fmt::format("Themes bought: {}, offline rewards collected: {}\n", s.themesBought, s.offlineRewards);
    // Holds the time of the purchase before, to give the time spent in each theme. Purchases at
    // 300 and 750 s read as 300 s and 450 s. The idle income list is read with the same index, so
    // it needs an entry for each purchase.
    float themeStart = 0.f;
    for (std::size_t i = 0; i < s.themeBoughtAt.size(); ++i) {
        out += fmt::format(
            "Theme bought at {:.1f} game s (after {:.1f} game s in the theme before), idle income then "
            "{}/s\n",
            s.themeBoughtAt[i], s.themeBoughtAt[i] - themeStart,
            NumberUtility::GetDisplayNumber(s.idleIncomeAtPurchase[i]));
        themeStart = s.themeBoughtAt[i];
    }
    if (ThemeManager* themes = game->GetThemeManager())
        out += fmt::format("Idle income now: {}/s\n",
                           NumberUtility::GetDisplayNumber(themes->IdleIncomePerSecond()));
    if (bot) {
        // These are the bot's taps, whereas the theme and offline figures further up come from the
        // observer; a difference between the two points to taps that had no effect.
        out += fmt::format("Bot taps: {} offline collects, {} theme purchases, ", bot->m_OfflineCollects,
                           bot->m_ThemesBought);
        out += fmt::format("{} collects, {} merge-board starts, {} characters bought, {} merges, {} trashed",
                           bot->m_Collects, bot->m_MergeStarts, bot->m_CharactersBought, bot->m_Merges,
                           bot->m_Trashed);
        if (bot->m_AutoBuy)
            out += fmt::format(", {} upgrades (speed {}, count {}, capacity {})", bot->m_Upgrades,
                               bot->m_UpgradesByKind[0], bot->m_UpgradesByKind[1], bot->m_UpgradesByKind[2]);
        out += fmt::format(", {} no-thanks\n", bot->m_NoThanks);
        int total = 0;
        std::string kinds;
        // Kinds with no videos are listed too, so the line keeps the same shape from run to run
        // and its entries add up to the total.
        for (int i = 0; i < static_cast<int>(VideoOffer::Count); ++i) {
            total += bot->m_Videos[i];
            kinds += fmt::format("{}{} {}", i ? ", " : "", kVideoOfferNames[i], bot->m_Videos[i]);
        }
        out += fmt::format("Videos watched: {} ({})\n", total, kinds);
    }
    out += fmt::format("Crafting: {} tasks built, {} areas completed, {} area rewards paid\n", s.tasksBuilt,
                       s.areasCompletedAt.size(), s.areaRewardsPaid);
    for (std::size_t i = 0; i < s.areasCompletedAt.size(); ++i)
        out += fmt::format("Area {} completed at {:.1f} game s\n", i + 1, s.areasCompletedAt[i]);
    if (!observer.StopReason().empty())
        out += "Stopped: " + observer.StopReason() + "\n";
    // Guards against dividing by zero when no wall time was measured. 3600 game seconds in 12 wall
    // seconds give 300.
    double speed = wallSeconds > 0 ? simulated / wallSeconds : 0;
    out += fmt::format("Simulation speed: {:.0f} game s per wall s\n", speed);
    return out;
}

} // namespace tc::game
