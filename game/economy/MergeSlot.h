#pragma once

#include "engine/scene/Component.h"
#include "game/economy/MergeState.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace tc {
class CanvasGroup;
class EventTrigger;
class Image;
class Sprite;
class Text;
class TweenManager;
} // namespace tc

namespace tc::game {

// One cell of the merge board. It shows what the board tells it; the stored board lives in the
// player data and the rules in CharacterMergeManager. Its parts are children found by name
// (prefab fields override the paths):
//   "Fade"                  canvas group that fades while dragged and carries the shake
//   "Fade/Character"        the character image
//   "Fade/MergeImage"       the second image of the merge animation
//   "Fade/Level", ".../Text" the level badge and its text
//   "Fade/Highlight"        frame shown over cells that would merge with the dragged one
//   "Fade/Video"            video button of a locked cell
// The pointer-down trigger sits on the cell's own object.
class MergeSlot : public Component {
public:
    using SlotClick = std::function<void(MergeSlot&)>;

    void OnInit(SlotClick onSlotClick, int slotIndex);
    // Locked cells show only their video icon; IsEmpty is left alone.
    void RefreshState(bool isLocked);
    void SpawnFeller(const Sprite* skinSprite, int level, MergeState mergeState, bool skipAnimation);
    void SpawnFeller(const MergeSlot& from, MergeState mergeState);
    void RemoveFeller();
    void RefreshSlotState();
    void Shake();
    void SetHighlighState(bool highlight);
    glm::vec3 GetSkinIconWorldPos() const;

    int SlotIndex() const { return m_SlotIndex; }
    bool IsEmpty() const { return m_IsEmpty; }
    bool IsLocked() const { return m_IsLocked; }
    bool IsFreezed() const { return m_IsFreezed; }
    void SetIsFreezed(bool value);
    int SkinIndex() const { return m_SkinIndex; }
    const Sprite* SkinSprite() const { return m_SkinSprite; }
    bool IsHighlighted() const;
    // The merge effect's particles draw just above the board's form.
    void SetEffectSortingOrder(int order) { m_EffectSortingOrder = order; }

    // Parts, for the form (drag image, drop targets) and tests.
    Image* CharacterImage() const { return m_Character; }
    Image* MergeImage() const { return m_MergeImage; }
    Text* LevelText() const { return m_LevelText; }
    SceneObject* LevelBadge() const;
    SceneObject* VideoIcon() const;
    EventTrigger* Trigger() const { return m_Trigger; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    void FindParts();
    void PlayMergeAnimation(const Sprite* oldSprite);
    void OnMergeAnimationMet();
    static void Show(Component* part, bool show);
    TweenManager* Tweens() const;

    SlotClick m_OnSlotClick;
    int m_SlotIndex = -1;
    bool m_IsEmpty = true;
    bool m_IsLocked = false;
    bool m_IsFreezed = false;
    int m_SkinIndex = 0;
    const Sprite* m_SkinSprite = nullptr;
    int m_EffectSortingOrder = 0;

    std::string m_FadePath = "Fade";
    std::string m_CharacterPath = "Fade/Character";
    std::string m_MergeImagePath = "Fade/MergeImage";
    std::string m_LevelPath = "Fade/Level";
    std::string m_LevelTextPath = "Fade/Level/Text";
    std::string m_HighlightPath = "Fade/Highlight";
    std::string m_VideoPath = "Fade/Video";

    CanvasGroup* m_Fade = nullptr;
    Image* m_Character = nullptr;
    Image* m_MergeImage = nullptr;
    Transform* m_Level = nullptr;
    Text* m_LevelText = nullptr;
    Transform* m_Highlight = nullptr;
    Transform* m_Video = nullptr;
    EventTrigger* m_Trigger = nullptr;
};

} // namespace tc::game
