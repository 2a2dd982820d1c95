#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tc {
class ClipPlayer;
class Image;
class Prefab;
class RectTransform;
} // namespace tc

namespace tc::game {

class PlayerData;
struct DefaultConfig;

// The level bar of the current theme on the main menu: one marker per level of the theme (taller
// for boss levels), finished ones in the finished sprite, the next theme's icon at the end, a
// "theme complete" face instead of the bar once every level is done, and a check mark the level
// finish pops. Prefab fields (paths from this object): {"icon", "background", "themeComplete",
// "container", "checkMark", "spriteFinishedLevel", "spriteNotFinishedLevel", "themeSprites",
// "spacing", "marker": {prefab of one marker: an Image, optionally a ClipPlayer}}; optional
// "spriteCurrentLevel" marks the level being played and "levelText" (a Text) names it ("LEVEL 3").
class ThemeProgressItem : public Component {
public:
    static constexpr float MarkerWidth = 11.f;
    static constexpr float MarkerHeight = 27.f;
    static constexpr float BossMarkerHeight = 37.f;

    // Where theme progress and boss levels are read from (the main menu sets it).
    void SetSource(const PlayerData* playerData, const DefaultConfig* config);

    // Builds the bar for theme t: markers, icon, complete face; hides the check mark.
    void SetThemeInfo(int themeIndex);
    // Marker i turns finished and plays its animation.
    void AddOneFinishedLevel(int levelToFinish);
    void SetCheckMarkState(bool isActive);
    // Stops the last marker animation at its first pose and hides the check mark.
    void ResetAnimation();

    // Markers in use and beyond (hidden); marker 0 is the template.
    const std::vector<Image*>& LevelProgress() const { return m_LevelProgress; }
    bool IsMarkerFinished(int index) const;
    bool IsCheckMarkShown() const;
    bool IsThemeCompleteShown() const;
    SceneObject* Background() const;
    float Spacing() const { return m_Spacing; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    SceneObject* Child(const std::string& path) const;
    Image* CreateMarker();
    const std::string& MarkerSprite(bool current) const;

    const PlayerData* m_PlayerData = nullptr;
    const DefaultConfig* m_Config = nullptr;

    std::string m_IconPath, m_BackgroundPath, m_ThemeCompletePath, m_ContainerPath, m_CheckMarkPath;
    std::string m_SpriteFinishedLevel, m_SpriteNotFinishedLevel, m_SpriteCurrentLevel, m_ThemeSprites;
    std::string m_LevelTextPath;
    nlohmann::json m_MarkerJson;
    std::shared_ptr<const Prefab> m_MarkerPrefab;

    Image* m_Icon = nullptr;
    Handle<SceneObject> m_Background;
    Handle<SceneObject> m_ThemeComplete;
    Handle<SceneObject> m_Container;
    Handle<SceneObject> m_CheckMarkObject;
    ClipPlayer* m_CheckMark = nullptr;
    Image* m_LevelState = nullptr;
    float m_Spacing = 6.f;

    std::vector<Image*> m_LevelProgress;
    std::vector<bool> m_Finished;
    ClipPlayer* m_CachedLevelProgressItemAnimation = nullptr;
};

} // namespace tc::game
