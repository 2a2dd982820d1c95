#pragma once

#include "engine/scene/Component.h"
#include "game/ui/UpgradeItemData.h"

#include <functional>
#include <string>
#include <vector>

namespace tc {
class Button;
class ClipPlayer;
class Graphic;
class Text;
class Transform;
} // namespace tc

namespace tc::game {

// One of the main menu's three upgrade buttons: level text, price or "MAX", the upgrade arrow
// shown while affordable, grey faces while not, a punch on a purchase and the refusal clip
// otherwise. Prefab fields (paths from this object): {"button", "content", "levelText",
// "costText", "marker", "greyScale": [paths of the face, coin icon and upgrade icon]}; the refusal
// clip "anim_UpgradeUnaffordable" plays on this object's ClipPlayer.
class UpgradeButton : public Component {
public:
    using ClickAction = std::function<void(int)>;
    static constexpr const char* UnaffordableClip = "anim_UpgradeUnaffordable";

    // Keeps the action and index and routes the button's click to OnButtonClick.
    void Init(ClickAction onButtonClickAction, int index);
    void OnButtonClick();

    // "Lv.{level + 1}" and the price in short form, or "MAX".
    void RefreshButtonContent(const UpgradeItemData& data);
    // The arrow exactly when affordable; the three grey-scale faces 1 when not, 0 when affordable.
    void RefreshButtonState(const UpgradeItemData& data);
    void AffordableClickAnimation();
    void UnAffordableClickAnimation();

    int Index() const { return m_Index; }
    Button* GetButton() const { return m_Button; }
    Transform* Content() const { return m_Content; }
    const std::string& LevelText() const;
    const std::string& CostText() const;
    bool IsMarkerShown() const;
    // The grey-scale factor of each face (face, coin icon, upgrade icon).
    std::vector<float> GreyScales() const;

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    SceneObject* Child(const std::string& path) const;

    std::string m_ButtonPath, m_ContentPath, m_LevelPath, m_CostPath, m_MarkerPath;
    std::vector<std::string> m_GreyPaths;

    Button* m_Button = nullptr;
    Transform* m_Content = nullptr;
    Text* m_LevelText = nullptr;
    Text* m_CostText = nullptr;
    SceneObject* m_Marker = nullptr;
    std::vector<Graphic*> m_GreyScaleEffects;
    ClipPlayer* m_Animation = nullptr;

    ClickAction m_OnButtonClickAction;
    int m_Index = -1;
    int m_ListenerId = 0;
};

} // namespace tc::game
