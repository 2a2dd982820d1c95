// The second half of the level controller: how a level ends, what it pays, how the level and
// theme progress advance, and how the next level starts.
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/camera/CameraFollow.h"
#include "game/craft/CraftManager.h"
#include "game/data/DataManager.h"
#include "game/data/FlurryId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/forest/BossTree.h"
#include "game/forest/TreeManager.h"
#include "game/level/GameManager.h"

#include "game/craft/CraftManager.h"
#include "game/level/LevelObserver.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/themes/ThemeManager.h"
#include "game/trucks/Truck.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/workers/FellerCrowdManager.h"

#include <string>

namespace tc::game {

namespace {

// Levels are stored from 0 and shown from 1, so 0 gives "1" and 48 gives "49". From 49 up the text
// is "50+", and those levels share one analytics value.
std::string LevelText(int level) {
    return level >= 49 ? "50+" : std::to_string(level + 1);
}

} // namespace

// Ends the running level: disables the camera follow and the menu buttons, wipes the level's saved
// progress, opens the finish form and caches the wood reward. It neither pays nor advances the
// level; AddPendingWoodReward and RefreshLevelProgress do that when the HUD flow calls them.
void GameManager::GameOver() {
    // A level ends once: squad members spawned by a boost bought in its last moments walk home
    // after the end, and the last of them must not finish the next level unplayed.
    if (IsGameOver)
        return;
    // The reset level progress and the finish form's reward-owed flag land together.
    auto batch = m_PlayerData->Batch();
    // Set before the calls below, so that one of them leading back into GameOver meets the guard
    // above.
    IsGameOver = true;
    // Nothing pops up over the finish sequence; its reward routine unlocks again.
    if (m_ThemeManager)
        m_ThemeManager->SetLockOfflineReward(true);
    if (LevelObserver* observer = Observer())
        observer->OnLevelFinished(Context().clock.Time());
    m_PlayerData->SetNormalTreeProgress(0);
    m_PlayerData->SetCurrentAreaIndex(0);
    m_PlayerData->SetIsBossStageState(false);
    m_PlayerData->Stats().LevelFinished(Context().clock.Time() - m_LevelStartTime);
    if (m_CameraFollow)
        m_CameraFollow->SetEnabled(false);
    if (auto* menu = MainMenuForm::Find(GameEntry::UI))
        menu->SetInteractiveButtonsState(false);
    Context().Prefs().SetInt(Constant::SaveKey::LoadingPercent, 0);
    OpenFlowForm(UIFormId::GameFinishForm, "The level-finish form");
    // Must run before the level advances, because the reward is looked up by the current level row
    // and global index.
    CalculatePendingWoodReward();
    Platform::FlurryLogEventMap(FlurryId::LevelFinished);

    int global = GlobalLevelIndex();
    // This marker in the prefs lets the events below go out once per global level. LevelFinished
    // above is logged on replays too.
    std::string marker = Constant::SaveKey::Format(Constant::SaveKey::LevelComplete, global);
    auto& prefs = Context().Prefs();
    if (prefs.HasKey(marker))
        return;
    prefs.SetInt(marker, 1);
    // The index starts at 0, so 49 is the fiftieth level and the last to send LevelComplete. The
    // detailed events stop after index 24, the twenty-fifth level.
    if (global > 49)
        return;
    std::string level = std::to_string(global + 1);
    Platform::FlurryLogEventMap(FlurryId::LevelComplete, level);
    if (global > 24)
        return;
    Platform::FlurryLogEventMap(FlurryId::LevelSpeedLevel, level, LevelText(m_PlayerData->SpeedLevel()));
    Platform::FlurryLogEventMap(FlurryId::LevelCountLevel, level, LevelText(m_PlayerData->CountLevel()));
    Platform::FlurryLogEventMap(FlurryId::LevelCapacityLevel, level,
                                LevelText(m_PlayerData->CapacityLevel()));
    Platform::FlurryLogEventMap(FlurryId::LevelCharacter, level,
                                std::to_string(m_PlayerData->CurrentSkin() + 1));
}

bool GameManager::IsCraftUnlocked() const {
    return m_CraftManager && m_CraftManager->IsUnlocked();
}

// Caches the first or the repeat wood reward, depending on whether this level's marker exists. The
// first call writes the marker, so call this once per finished level: with rewards of 100 and 20,
// a second call would replace the cached 100 with 20. While craft is locked or no level row is
// loaded, the cached amount stays as it was.
void GameManager::CalculatePendingWoodReward() {
    if (!IsCraftUnlocked() || !CurrentConfigLevelData)
        return;
    auto& prefs = Context().Prefs();
    std::string marker = Constant::SaveKey::Format(Constant::SaveKey::Craft, GlobalLevelIndex());
    if (!prefs.HasKey(marker)) {
        prefs.SetInt(marker, 1);
        m_CachedPendingWoodReward = BigInteger(CurrentConfigLevelData->first_wood_reward);
    } else {
        m_CachedPendingWoodReward = BigInteger(CurrentConfigLevelData->repeate_wood_reward);
    }
}

// Three logs at 7 gold each pay 21. The batch keeps the gold and the log statistics in one commit,
// and the amount goes back to the caller.
std::int64_t GameManager::AddGoldBaseOnWoodCount(int woodCount) {
    std::int64_t amount = m_GoldRewardPerWood * static_cast<std::int64_t>(woodCount);
    if (LevelObserver* observer = Observer())
        observer->OnLogsDelivered(woodCount, amount);
    auto batch = m_PlayerData->Batch();
    m_PlayerData->AddGold(amount);
    m_PlayerData->Stats().LogsDelivered(woodCount);
    return amount;
}

void GameManager::AddBossGoldReward() {
    if (!CurrentConfigLevelData)
        return;
    m_PlayerData->AddGold(CurrentConfigLevelData->boss_reward);
    if (LevelObserver* observer = Observer()) {
        observer->OnBossRewardPaid(CurrentConfigLevelData->boss_reward);
        // The closing false marks a reward paid during play; ProcessInitLevel passes true for one
        // left over from an earlier run.
        observer->OnRewardPaid(LevelObserver::Reward::Boss, GlobalLevelIndex(),
                               BigInteger(CurrentConfigLevelData->boss_reward), false);
    }
}

bool GameManager::IsThemeComplete() const {
    return CurrentDRThemeData &&
           m_PlayerData->CurrentThemeProgress() >= CurrentDRThemeData->TotalLevelCount();
}

// Predicts whether the coming step completes the theme, without changing any progress. It has to
// run before RefreshLevelProgress: with 5 levels and progress 4 it caches true, but after the step
// progress is 5 and it would overwrite that with false.
void GameManager::ShowIncreaseProgressEffect() {
    if (!CurrentDRThemeData)
        return;
    m_CachedIsThemeComplete = WillThemeComplete(*CurrentDRThemeData);
}

bool GameManager::WillThemeComplete(const DRThemeData& theme) const {
    int total = theme.TotalLevelCount();
    int progress = m_PlayerData->CurrentThemeProgress();
    // A theme that is already complete cannot complete again, so replaying its levels gives false.
    if (progress >= total)
        return false;
    return progress == total - 1;
}

// Saves the theme progress itself but leaves the returned level for the caller to store. Progress
// stops at the theme's total, and themeComplete turns true just on the step that reaches it.
int GameManager::IncreaseLevel(int level, const DRThemeData& theme, bool& themeComplete) {
    themeComplete = false;
    int total = theme.TotalLevelCount();
    int progress = m_PlayerData->CurrentThemeProgress();
    if (progress < total) {
        m_PlayerData->SetCurrentThemeProgress(progress + 1);
        if (progress + 1 == total)
            themeComplete = true;
    }
    auto& prefs = Context().Prefs();
    if (!prefs.HasKey(Constant::SaveKey::FirstLevelFinished))
        prefs.SetInt(Constant::SaveKey::FirstLevelFinished, 1);
    int next = level + 1;
    // The end index is inclusive and levels count from 0 within the theme. With start 10 and end
    // 14 the last level is 4: level 3 leads to 4, while level 4 would give 5 and wraps to 0.
    return next > theme.level_end_index - theme.level_start_index ? 0 : next;
}

// Moves the saved progress past the finished level. The reward is reported before the step, while
// the global index still belongs to that level.
void GameManager::RefreshLevelProgress() {
    if (!CurrentDRThemeData)
        return;
    bool themeComplete = false;
    // The finish form pays the level's diamonds in the same commit as this step.
    if (LevelObserver* observer = Observer())
        observer->OnRewardPaid(
            LevelObserver::Reward::LevelFinish, GlobalLevelIndex(),
            BigInteger(CurrentConfigLevelData ? CurrentConfigLevelData->diamond_reward : 0), false);
    // IncreaseLevel runs first, as the argument, and fills themeComplete; the cached copy below
    // later tells GameFinishRewardRoutine whether to show the map.
    m_PlayerData->SetCurrentThemeLevel(
        IncreaseLevel(m_PlayerData->CurrentThemeLevel(), *CurrentDRThemeData, themeComplete));
    m_CachedIsThemeComplete = themeComplete;
}

// The cached amount is not cleared here, so a second call would add it again.
void GameManager::AddPendingWoodReward() {
    m_PlayerData->AddPendingWood(m_CachedPendingWoodReward);
}

void GameManager::StartGameFinishRewardRoutine() {
    StartRoutine(GameFinishRewardRoutine());
}

// Waits for the reward effects, lifts the offline reward lock set by GameOver, then picks the next
// screen: map, craft tutorial or merge board. The waits take at least three seconds, as the loop
// body runs once before its test. The choice reads the theme progress and the cached completion,
// so RefreshLevelProgress should have run by then.
Routine GameManager::GameFinishRewardRoutine() {
    // The next screen comes only once the collected coins and diamonds have landed.
    co_await Seconds(1.0);
    do
        co_await Seconds(1.0);
    while (GameEntry::CollecEffect && GameEntry::CollecEffect->HasEffect());
    co_await Seconds(1.0);
    if (m_ThemeManager)
        m_ThemeManager->SetLockOfflineReward(false);
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->ChangedSkin = false;

    auto* themes = DataManager::DrThemeDataList();
    int theme = m_PlayerData->CurrentTheme();
    // A missing theme list counts as the last theme, which skips the map. With three themes, index
    // 2 is the last.
    bool lastTheme = !themes || theme >= static_cast<int>(themes->size()) - 1;
    bool themeDone =
        CurrentDRThemeData && m_PlayerData->CurrentThemeProgress() == CurrentDRThemeData->TotalLevelCount();
    // A screen that does not open leaves the player nothing to tap: go on to the next level.
    if (m_CachedIsThemeComplete && !lastTheme) {
        if (m_ThemeManager) {
            // Both the finished theme and its successor are refreshed before the map shows them;
            // theme + 1 is in range because lastTheme is false.
            m_ThemeManager->RefreshThemeDataState(theme);
            m_ThemeManager->RefreshThemeDataState(theme + 1);
        }
        RefreshMapHint();
        if (ShowMapForm())
            co_return;
    } else if (!themeDone && GlobalLevelIndex() == 5 && theme == 0) {
        // Raised before the form opens, so that it can already be read during opening, and taken
        // back if the form does not open.
        ShowCraftFormTutorial = true;
        if (ShowCraftForm())
            co_return;
        ShowCraftFormTutorial = false;
    } else if (!IsAllSkinUnlocked()) {
        if (ShowMergeForm(true))
            co_return;
    }
    StartDelayedLevelChange();
}

// Restarting the timer keeps time left from an earlier change from shortening the wait. The form's
// result is ignored, so the level changes even if the transition does not open.
void GameManager::StartDelayedLevelChange() {
    m_ChangeLevelDelayTimer = 0.f;
    m_EnableChangeLevelDelay = true;
    OpenFlowForm(UIFormId::TransitionForm, "The transition form");
}

void GameManager::CheckToShowInterstitial() {
    float now = Context().clock.Time();
    // The last-shown time starts at -600, so at clock time 30 the gap already counts as 630
    // seconds. It moves on only when an ad is shown; a check that finds none ready does not
    // restart the interval.
    if (now - m_LastTimeOfInterstitial > defaultConfig.InterstitialInterval &&
        Platform::IsInterstitialAdsReady()) {
        Platform::ShowAdsInterstitial({});
        m_LastTimeOfInterstitial = now;
    }
}

// The old level is torn down first, then the new index is stored, and StartGame comes last so that
// it finds that index. The batch spans all three steps.
void GameManager::ChangeLevel(int levelIndex) {
    auto batch = m_PlayerData->Batch();
    ResetGame();
    m_PlayerData->SetCurrentThemeLevel(levelIndex);
    StartGame();
}

void GameManager::RefreshMapHint() {
    if (auto* menu = MainMenuForm::Find(GameEntry::UI))
        menu->RefreshMarkers();
}

void GameManager::ChangeTheme(int themeIndex) {
    m_PlayerData->SetCurrentTheme(themeIndex);
    auto* themes = DataManager::DrThemeDataList();
    // The row pointer aims into the theme list and is no copy, so the list must outlive it. An
    // index outside the list leaves the current row in place.
    if (themes && themeIndex >= 0 && themeIndex < static_cast<int>(themes->size()))
        CurrentDRThemeData = &(*themes)[themeIndex];
}

// After a finished level this starts the stored theme level, which has already advanced if
// RefreshLevelProgress ran; in the middle of a level it just lifts the pause.
void GameManager::ContinueGame() {
    if (IsGameOver)
        ChangeLevel(m_PlayerData->CurrentThemeLevel());
    else
        ResumeGame();
}

// Settles a level that an earlier run finished without paying out, then initializes the crowd and
// tree managers. The result says whether that settlement completed the theme; it is false when
// nothing was owed or the level data is missing.
bool GameManager::ProcessInitLevel() {
    LoadCurrentLevel();
    bool themeComplete = false;
    if (levelData && CurrentConfigLevelData && CurrentDRThemeData) {
        // Paid and cleared in one commit: a kill in between neither pays twice nor loses it.
        auto batch = m_PlayerData->Batch();
        bool finished = false;
        if (levelData->bossLevel) {
            // Either flag marks the boss level as finished, but the boss gold is owed only with
            // the first. The diamonds below are paid in both cases.
            finished = m_PlayerData->HasCachedBossReward() || m_PlayerData->HasCachedGameFinishReward();
            if (m_PlayerData->HasCachedBossReward()) {
                m_PlayerData->AddGold(CurrentConfigLevelData->boss_reward);
                if (LevelObserver* observer = Observer())
                    observer->OnRewardPaid(LevelObserver::Reward::Boss, GlobalLevelIndex(),
                                           BigInteger(CurrentConfigLevelData->boss_reward), true);
            }
        } else {
            // Progress is fitted to this level's tree list before the equality test. With 40
            // trees, a saved 40 counts as finished and 39 does not.
            m_PlayerData->BoundNormalTreeProgress(static_cast<int>(levelData->normalTreeSpawnDatas.size()));
            finished = m_PlayerData->NormalTreeProgress() ==
                           static_cast<int>(levelData->normalTreeSpawnDatas.size()) ||
                       m_PlayerData->HasCachedGameFinishReward();
        }
        if (finished) {
            Log::Info("Settling level {} finished in an earlier run.", GlobalLevelIndex());
            m_PlayerData->AddDiamond(BigInteger(CurrentConfigLevelData->diamond_reward));
            if (LevelObserver* observer = Observer())
                observer->OnRewardPaid(LevelObserver::Reward::LevelFinish, GlobalLevelIndex(),
                                       BigInteger(CurrentConfigLevelData->diamond_reward), true);
            CalculatePendingWoodReward();
            AddPendingWoodReward();
            // Progress left at the full count, or a flag left set, would make the next start
            // settle again.
            m_PlayerData->SetNormalTreeProgress(0);
            m_PlayerData->SetCurrentAreaIndex(0);
            m_PlayerData->SetIsBossStageState(false);
            m_PlayerData->SetHasCachedBossReward(false);
            m_PlayerData->SetHasCachedGameFinishReward(false);
            m_PlayerData->SetCurrentThemeLevel(
                IncreaseLevel(m_PlayerData->CurrentThemeLevel(), *CurrentDRThemeData, themeComplete));
        }
    }
    // Comes after the settlement, so both managers start from the progress as it now stands.
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->Initialize(this, m_PlayerData.get(), &defaultConfig);
    if (m_TreeManager)
        m_TreeManager->Initialize();
    return themeComplete;
}

// Removes what the level put into the scene and resets the managers, without touching the saved
// progress. Handles are tested because an object may already be gone, and the lists are emptied so
// that nothing is destroyed twice.
void GameManager::ResetGame() {
    ShowCraftFormTutorial = false;
    auto& scene = GetScene();
    for (auto& prop : PropsNeedsToBeDestory)
        if (prop)
            scene.Destroy(prop.Get());
    PropsNeedsToBeDestory.clear();
    // Effects shown on level objects go back to the pool instead of dying with them.
    if (GameEntry::Effect)
        GameEntry::Effect->ResetEffectParent();
    if (m_CameraFollow)
        m_CameraFollow->SetCanMove(false);
    for (auto& env : m_Envs)
        if (env)
            scene.Destroy(env.Get());
    m_Envs.clear();
    // The handle refers to the component, so the scene object carrying it is what gets destroyed;
    // the trucks below work the same way.
    if (m_BossTree)
        scene.Destroy(&m_BossTree->GetObject());
    m_BossTree.Reset();
    if (m_TreeManager)
        m_TreeManager->ResetState();
    if (m_FellerCrowdManager)
        m_FellerCrowdManager->ResetState();
    for (auto& truck : m_Trucks)
        if (truck)
            scene.Destroy(&truck->GetObject());
    m_Trucks.clear();
    Context().resources.ClearCache();
}

} // namespace tc::game
