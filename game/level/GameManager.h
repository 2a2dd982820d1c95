#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tc {
class EngineContext;
}

namespace tc::game {

class PlayerData;
class PlayerRuntimeData;

// The default text material; start-up may switch shader keywords on it.
struct FontMaterial {
    std::set<std::string> keywords;
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) > 0; }
};

// The level controller: owns the long-lived game objects, sets up each level, runs the
// per-frame work that has no better owner and answers the application's pause and quit.
class GameManager : public FrameworkComponent {
public:
    bool IsLowEndDevice = false;
    bool EnableABTest = false;
    std::vector<Handle<SceneObject>> PropsNeedsToBeDestory;

    // The A/B group is read from the host before any table is loaded.
    void CheckABTestState();
    // Loads the design tables, then the player data.
    void LoadData();
    // Pays a level that was finished but not paid; returns whether that completed its theme.
    bool ProcessInitLevel();
    void InitThemeManager();
    void InitCraftManager();
    // Opens the banner form.
    void OpenBannerForm();
    // Sets up and starts the current level.
    void StartGame();
    // Enables the shader keyword "UNDERLAY_ON" on the default font material.
    void DoI9250Stuffs();

    const FontMaterial& DefaultFontMaterial() const { return m_DefaultFontMaterial; }
    bool CraftLightOn() const { return m_CraftLightOn; }
    PlayerData* GetPlayerData() const { return m_PlayerData.get(); }

    GameManager();
    ~GameManager() override;

    int ExecutionOrder() const override { return -5000; }

protected:
    void Start() override;
    void Update() override;

private:
    EngineContext& Context() const;

    std::unique_ptr<PlayerData> m_PlayerData;
    std::unique_ptr<PlayerRuntimeData> m_PlayerRuntimeData;
    FontMaterial m_DefaultFontMaterial;
    bool m_CraftLightOn = true;
    bool m_IsSlowMotion = false;
    bool m_IsSlowMotionDelay = false;
    float m_TimeOfSlotMotionStart = 0.f;
    float m_SlowMotionDelay = 0.3f;
    float m_SlowMotionDuration = 0.3f;
    float m_LastTimeOfInterstitial = -600.f;
};

} // namespace tc::game
