#pragma once

#include "game/ui/MapFormFlow.h"
#include "game/ui/OfflineRewardFlow.h"

namespace tc::game {

class GameManager;

// The level controller's answers to the map and the offline reward dialog. The controller owns
// it and registers it as the scene's MapFormFlow and OfflineRewardFlow while it lives.
class GameManagerThemeFlow final : public MapFormFlow, public OfflineRewardFlow {
public:
    explicit GameManagerThemeFlow(GameManager& gameManager) : m_GameManager(gameManager) {}

    PlayerData* GetPlayerData() override;
    int ThemeCount() override;
    ThemeData* Theme(int themeIndex) override;
    bool HasPricedTheme() override;
    bool PurchaseTheme(int themeIndex) override;
    void SelectTheme(int themeIndex) override;
    bool IsGameOver() override;
    void ResumeGame() override;
    void ChangeLevel(int levelIndex) override;
    void SetMainCameraEnabled(bool enabled) override;
    void SetChangedSkin(bool changed) override;
    void SetOfflineRewardLocked(bool locked) override;
    float BannerHeight() override;

    BigInteger OfflineReward() override;
    std::int64_t AwaySeconds() override;
    std::int64_t PaidSeconds() override;
    bool Capped() override;
    std::vector<BigInteger> ThemeRewards() override;
    void PayOfflineReward(const BigInteger& amount) override;
    void PauseGame() override;

private:
    GameManager& m_GameManager;
};

} // namespace tc::game
