#pragma once

namespace tc {
class Camera;
}

namespace tc::game {

class PlayerData;
struct DRThemeData;

// What the craft manager reads of the level controller and calls back; the controller
// implements it.
class CraftLevel {
public:
    virtual ~CraftLevel() = default;

    virtual PlayerData* CraftPlayerData() const = 0;
    // The camera that draws the craft scenes (render layer 14).
    virtual Camera* CraftCamera() const = 0;
    // The current theme's row (its truck comes to the craft screen).
    virtual const DRThemeData* CraftThemeRow() const = 0;
    virtual bool IsCraftFormTutorial() const = 0;
    virtual bool IsCraftLevelOver() const = 0;
    virtual void ContinueGame() = 0;
    virtual void SetCraftViewEnabled(bool enabled) = 0;
    virtual void SetMainCameraEnabled(bool enabled) = 0;
    virtual void SetOfflineRewardLocked(bool locked) = 0;
};

} // namespace tc::game
