#pragma once

#include "game/economy/ThemeData.h"

namespace tc::game {

class PlayerData;

// What the map asks of the theme manager and the level controller. The level controller
// registers one as the scene's service (scene.SetService<MapFormFlow>), and the map finds it there.
class MapFormFlow {
public:
    virtual ~MapFormFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    // The theme records (index = theme index) and whether one can be bought now.
    virtual int ThemeCount() = 0;
    virtual ThemeData* Theme(int themeIndex) = 0;
    virtual bool HasPricedTheme() = 0;
    // Buys a Priced theme; false (nothing changed) when the gold is short.
    virtual bool PurchaseTheme(int themeIndex) = 0;
    virtual void SelectTheme(int themeIndex) = 0;

    virtual bool IsGameOver() = 0;
    virtual void ResumeGame() = 0;
    virtual void ChangeLevel(int levelIndex) = 0;
    virtual void SetMainCameraEnabled(bool enabled) = 0;
    virtual void SetChangedSkin(bool changed) = 0;
    virtual void SetOfflineRewardLocked(bool locked) = 0;
    // Height of the advertising banner the map ends above (0 while there is none).
    virtual float BannerHeight() = 0;
};

} // namespace tc::game
