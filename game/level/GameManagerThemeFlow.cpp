/*
 * Answers the map and the offline reward dialog by passing their questions and orders on to the
 * level controller, its theme manager, camera and crowd. The theme manager is fetched anew in
 * every call that needs it; while it is null, counts and amounts read as zero, yes-or-no answers
 * as false, and orders do nothing. Buying a theme and paying the offline reward do more than
 * forward: after the change they also report it to the scene's optional LevelObserver.
 */
#include "game/level/GameManagerThemeFlow.h"

#include "engine/app/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObserver.h"
#include "game/themes/PurchaseThemeCommand.h"
#include "game/themes/ThemeManager.h"
#include "game/ui/BannerForm.h"
#include "game/ui/UIExtension.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

PlayerData* GameManagerThemeFlow::GetPlayerData() {
    return m_GameManager.GetPlayerData();
}

int GameManagerThemeFlow::ThemeCount() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes ? themes->ThemeCount() : 0;
}

ThemeData* GameManagerThemeFlow::Theme(int themeIndex) {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    // The index is checked here, so a caller may probe any number: with 4 themes, 0 to 3 give a
    // theme, while -1 and 4 give null.
    if (!themes || themeIndex < 0 || themeIndex >= themes->ThemeCount())
        return nullptr;
    // The pointer refers to the theme manager's own entry, not a copy; the caller must not free
    // it.
    return &themes->ThemeDataArray()[static_cast<std::size_t>(themeIndex)];
}

bool GameManagerThemeFlow::HasPricedTheme() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes && themes->HasPricedTheme();
}

bool GameManagerThemeFlow::PurchaseTheme(int themeIndex) {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    if (!themes)
        return false;
    // Any status but Ok ends here with false, so the observer hears of completed purchases only.
    if (RunCommand(PurchaseThemeCommand(*themes, themeIndex)) != CommandStatus::Ok)
        return false;
    auto* context = m_GameManager.GetScene().Service<EngineContext>();
    // The income is read after the command has run, so it already includes the new theme. Without
    // an engine context the time is reported as 0.
    if (auto* observer = m_GameManager.GetScene().Service<LevelObserver>())
        observer->OnThemeBought(context ? context->clock.Time() : 0.f, themes->IdleIncomePerSecond());
    return true;
}

void GameManagerThemeFlow::SelectTheme(int themeIndex) {
    if (ThemeManager* themes = m_GameManager.GetThemeManager())
        themes->SelectTheme(themeIndex);
}

bool GameManagerThemeFlow::IsGameOver() {
    return m_GameManager.IsLevelOver();
}

void GameManagerThemeFlow::ResumeGame() {
    m_GameManager.ResumeGame();
}

void GameManagerThemeFlow::PauseGame() {
    m_GameManager.PauseGame();
}

void GameManagerThemeFlow::ChangeLevel(int levelIndex) {
    m_GameManager.ChangeLevel(levelIndex);
}

void GameManagerThemeFlow::SetMainCameraEnabled(bool enabled) {
    if (Camera* camera = m_GameManager.GetMainCamera())
        camera->SetEnabled(enabled);
}

void GameManagerThemeFlow::SetChangedSkin(bool changed) {
    if (FellerCrowdManager* crowd = m_GameManager.GetFellerCrowdManager())
        crowd->ChangedSkin = changed;
}

void GameManagerThemeFlow::SetOfflineRewardLocked(bool locked) {
    if (ThemeManager* themes = m_GameManager.GetThemeManager())
        themes->SetLockOfflineReward(locked);
}

float GameManagerThemeFlow::BannerHeight() {
    // A form that is not open, or is of another type, comes out of the cast as null and counts as
    // height 0.
    auto* banner = dynamic_cast<BannerForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::BannerForm));
    return banner ? banner->BannerHeight : 0.f;
}

BigInteger GameManagerThemeFlow::OfflineReward() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes ? themes->OfflineReward() : BigInteger(0);
}

std::int64_t GameManagerThemeFlow::AwaySeconds() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    // This and the three getters below read the details of the theme manager's last offline
    // calculation; they start no new one.
    return themes ? themes->LastOfflineDetails().awaySeconds : 0;
}

std::int64_t GameManagerThemeFlow::PaidSeconds() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes ? themes->LastOfflineDetails().paidSeconds : 0;
}

bool GameManagerThemeFlow::Capped() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes && themes->LastOfflineDetails().capped;
}

std::vector<BigInteger> GameManagerThemeFlow::ThemeRewards() {
    ThemeManager* themes = m_GameManager.GetThemeManager();
    return themes ? themes->LastOfflineDetails().themeRewards : std::vector<BigInteger>{};
}

void GameManagerThemeFlow::PayOfflineReward(const BigInteger& amount) {
    // Payment comes first and the two reports follow, so the observer sees the player data after
    // the change. Without a theme manager nothing is paid and nothing is reported.
    if (ThemeManager* themes = m_GameManager.GetThemeManager()) {
        themes->PayOfflineReward(amount);
        if (auto* observer = m_GameManager.GetScene().Service<LevelObserver>()) {
            observer->OnOfflineRewardPaid();
            // Level -1 because this reward belongs to no level; false because it is not a
            // settlement at a restart.
            observer->OnRewardPaid(LevelObserver::Reward::Offline, -1, amount, false);
        }
    }
}

} // namespace tc::game
