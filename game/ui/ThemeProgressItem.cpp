/*
 * Draws a theme's progress as a row of pooled level markers, with an icon for what comes next and
 * a separate object for a completed theme. Load keeps the prefab's paths and marker description,
 * and Awake resolves them to objects and creates the first marker. SetSource must come before
 * SetThemeInfo for saved progress and boss levels to show; SetThemeInfo then lays the bar out
 * again. AddOneFinishedLevel and SetCheckMarkState change only what is displayed, not the player's
 * data, and ResetAnimation ends what they started.
 */
#include "game/ui/ThemeProgressItem.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/save/PlayerData.h"

#include <algorithm>
#include <string>

namespace tc::game {

void ThemeProgressItem::Load(const PrefabFields& fields) {
    Component::Load(fields);
    // Each of these fields falls back to its current value, so a key the prefab leaves out keeps
    // the default from the class, such as a spacing of 6.
    m_IconPath = fields.Value("icon", m_IconPath);
    m_BackgroundPath = fields.Value("background", m_BackgroundPath);
    m_ThemeCompletePath = fields.Value("themeComplete", m_ThemeCompletePath);
    m_ContainerPath = fields.Value("container", m_ContainerPath);
    m_CheckMarkPath = fields.Value("checkMark", m_CheckMarkPath);
    m_SpriteFinishedLevel = fields.Value("spriteFinishedLevel", m_SpriteFinishedLevel);
    m_SpriteNotFinishedLevel = fields.Value("spriteNotFinishedLevel", m_SpriteNotFinishedLevel);
    m_SpriteCurrentLevel = fields.Value("spriteCurrentLevel", m_SpriteCurrentLevel);
    m_LevelTextPath = fields.Value("levelText", m_LevelTextPath);
    m_ThemeSprites = fields.Value("themeSprites", m_ThemeSprites);
    m_Spacing = fields.Value("spacing", m_Spacing);
    // Anything but an object leaves m_MarkerJson null; Awake then builds no prefab and the bar
    // stays without markers.
    if (const nlohmann::json* marker = fields.Find("marker"); marker && marker->is_object())
        m_MarkerJson = *marker;
}

// An empty path means the part is not used and gives null quietly; a path that leads nowhere is
// logged as well.
SceneObject* ThemeProgressItem::Child(const std::string& path) const {
    if (path.empty())
        return nullptr;
    Transform* found = GetObject().GetTransform().Find(path);
    if (!found)
        Log::Error("ThemeProgressItem '{}' has no child '{}'.", GetObject().Name(), path);
    return found ? &found->Object() : nullptr;
}

void ThemeProgressItem::Awake() {
    if (SceneObject* icon = Child(m_IconPath))
        m_Icon = icon->GetComponent<Image>();
    m_Background = Handle<SceneObject>(Child(m_BackgroundPath));
    m_ThemeComplete = Handle<SceneObject>(Child(m_ThemeCompletePath));
    SceneObject* container = Child(m_ContainerPath);
    m_Container = Handle<SceneObject>(container ? container : &GetObject());
    if (SceneObject* check = Child(m_CheckMarkPath)) {
        m_CheckMarkObject = Handle<SceneObject>(check);
        m_CheckMark = check->GetComponent<ClipPlayer>();
    }
    if (!m_MarkerJson.is_null())
        m_MarkerPrefab = std::make_shared<const Prefab>("ThemeProgressItem/marker", m_MarkerJson);
    // Marker 0 doubles as the template of the others.
    m_LevelState = CreateMarker();
    if (m_LevelState) {
        // m_LevelProgress and m_Finished grow together, one entry each per marker, because both
        // are read with the same index.
        m_LevelProgress.push_back(m_LevelState);
        m_Finished.push_back(false);
    }
}

// Gives null without a prefab or a live container, and also when the new object has no Image, so
// callers test the result before adding it to the lists.
Image* ThemeProgressItem::CreateMarker() {
    if (!m_MarkerPrefab || !m_Container.Alive())
        return nullptr;
    SceneObject* marker = GetScene().Instantiate(*m_MarkerPrefab, &m_Container->GetTransform());
    if (!marker)
        return nullptr;
    marker->GetTransform().SetLocalScale(glm::vec3(1.f));
    return marker->GetComponent<Image>();
}

// Keeps both pointers without owning them. With null, SetThemeInfo takes progress as 0 and no
// level as a boss level.
void ThemeProgressItem::SetSource(const PlayerData* playerData, const DefaultConfig* config) {
    m_PlayerData = playerData;
    m_Config = config;
}

void ThemeProgressItem::SetThemeInfo(int themeIndex) {
    const auto* themes = DataManager::DrThemeDataList();
    if (!themes || themeIndex < 0 || themeIndex >= static_cast<int>(themes->size())) {
        Log::Error("ThemeProgressItem: no theme {}.", themeIndex);
        return;
    }
    const DRThemeData& theme = (*themes)[static_cast<std::size_t>(themeIndex)];
    const int n = theme.TotalLevelCount();

    // The pool only grows. If a marker can't be created it stays shorter than n, which is why the
    // layout loop below also checks its size.
    while (static_cast<int>(m_LevelProgress.size()) < n) {
        Image* marker = CreateMarker();
        if (!marker)
            break;
        m_LevelProgress.push_back(marker);
        m_Finished.push_back(false);
    }
    for (std::size_t i = 0; i < m_LevelProgress.size(); ++i)
        m_LevelProgress[i]->GetObject().SetActive(static_cast<int>(i) < n);

    if (m_Icon) {
        bool last = themeIndex + 1 >= static_cast<int>(themes->size());
        // The last-theme branch makes a temporary, so the whole conditional yields one; binding it
        // to a const reference keeps it alive to the end of this block.
        const std::string& name =
            last ? std::string(Constant::Theme::CommingSoonSpriteName)
                 : (*themes)[static_cast<std::size_t>(themeIndex + 1)].circle_sprite_name;
        m_Icon->SetSprite(m_ThemeSprites + "#" + name);
    }

    int progress = 0;
    if (m_PlayerData && themeIndex < static_cast<int>(m_PlayerData->ThemeProgress.size()))
        progress = m_PlayerData->ThemeProgress[static_cast<std::size_t>(themeIndex)];
    const bool complete = progress >= n;
    if (m_Background.Alive())
        m_Background->SetActive(!complete);
    if (m_ThemeComplete.Alive())
        m_ThemeComplete->SetActive(complete);

    if (!complete) {
        // For 5 levels at spacing 6, w is 5 * 11 + 6 * 4 = 79 and the background becomes 189 wide.
        // The first marker then sits at x = -45 and each next one 17 further right.
        const float w = static_cast<float>(n) * MarkerWidth + m_Spacing * static_cast<float>(n - 1);
        if (m_Background.Alive())
            if (auto* rect = RectTransform::Of(*m_Background))
                rect->SetSizeWithCurrentAnchors(0, w + 110.f);
        for (int i = 0; i < n && i < static_cast<int>(m_LevelProgress.size()); ++i) {
            Image* marker = m_LevelProgress[static_cast<std::size_t>(i)];
            // i counts within the theme, so the theme's start index is added to get the level's
            // overall index.
            bool boss = m_Config && m_Config->IsBossLevel(theme.level_start_index + i);
            if (auto* rect = marker->Rect()) {
                rect->SetSizeWithCurrentAnchors(1, boss ? BossMarkerHeight : MarkerHeight);
                rect->SetAnchoredPosition(
                    {-(w / 2.f + 5.5f) + static_cast<float>(i) * (MarkerWidth + m_Spacing), 0.f});
            }
            // With progress 2, markers 0 and 1 are finished, 2 is the current one and the rest are
            // not finished.
            bool finished = i < progress;
            m_Finished[static_cast<std::size_t>(i)] = finished;
            marker->SetSprite(finished ? m_SpriteFinishedLevel : MarkerSprite(i == progress));
        }
    }
    // The level is clamped to the theme's last and shown counting from 1: with start index 10 and
    // 5 levels, progress 2 gives "LEVEL 13" and progress 5 gives "LEVEL 15".
    if (SceneObject* label = m_LevelTextPath.empty() ? nullptr : Child(m_LevelTextPath))
        if (auto* text = label->GetComponent<Text>())
            text->SetText("LEVEL " + std::to_string(theme.level_start_index + std::min(progress, n - 1) + 1));
    if (m_CheckMarkObject.Alive())
        m_CheckMarkObject->SetActive(false);
}

const std::string& ThemeProgressItem::MarkerSprite(bool current) const {
    return current && !m_SpriteCurrentLevel.empty() ? m_SpriteCurrentLevel : m_SpriteNotFinishedLevel;
}

void ThemeProgressItem::AddOneFinishedLevel(int levelToFinish) {
    if (levelToFinish < 0 || levelToFinish >= static_cast<int>(m_LevelProgress.size()))
        return;
    Image* marker = m_LevelProgress[static_cast<std::size_t>(levelToFinish)];
    marker->SetSprite(m_SpriteFinishedLevel);
    if (levelToFinish + 1 < static_cast<int>(m_LevelProgress.size()))
        m_LevelProgress[static_cast<std::size_t>(levelToFinish + 1)]->SetSprite(MarkerSprite(true));
    m_Finished[static_cast<std::size_t>(levelToFinish)] = true;
    // Only the latest marker's player is remembered, so ResetAnimation rewinds that one alone.
    m_CachedLevelProgressItemAnimation = marker->GetObject().GetComponent<ClipPlayer>();
    if (m_CachedLevelProgressItemAnimation)
        m_CachedLevelProgressItemAnimation->Play();
}

void ThemeProgressItem::SetCheckMarkState(bool isActive) {
    if (!m_CheckMarkObject.Alive())
        return;
    m_CheckMarkObject->SetActive(isActive);
    if (isActive && m_CheckMark)
        m_CheckMark->Play();
}

void ThemeProgressItem::ResetAnimation() {
    if (m_CachedLevelProgressItemAnimation) {
        if (const AnimationClip* clip = m_CachedLevelProgressItemAnimation->DefaultClip())
            m_CachedLevelProgressItemAnimation->Sample(clip->Name(), 0.f);
        m_CachedLevelProgressItemAnimation->Stop();
    }
    if (m_CheckMarkObject.Alive())
        m_CheckMarkObject->SetActive(false);
}

bool ThemeProgressItem::IsMarkerFinished(int index) const {
    return index >= 0 && index < static_cast<int>(m_Finished.size()) &&
           m_Finished[static_cast<std::size_t>(index)];
}

bool ThemeProgressItem::IsCheckMarkShown() const {
    return m_CheckMarkObject.Alive() && m_CheckMarkObject->ActiveSelf();
}

bool ThemeProgressItem::IsThemeCompleteShown() const {
    return m_ThemeComplete.Alive() && m_ThemeComplete->ActiveSelf();
}

// Tests the handle first, so a destroyed background gives null.
SceneObject* ThemeProgressItem::Background() const {
    return m_Background.Alive() ? m_Background.Get() : nullptr;
}

} // namespace tc::game
