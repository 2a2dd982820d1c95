#pragma once

#include "engine/scene/Component.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostId.h"

#include <functional>
#include <string>

namespace tc {
class Button;
class ClipPlayer;
class Image;
class Text;
class Transform;
} // namespace tc

namespace tc::game {

class ButtonOrderController;

// One of the main menu's three boost buttons. The video face (a ring for the offer time left and
// a turning light) sells the boost; the boost face (a bar, a clock and the seconds left) shows it
// running. A button inside the right-edge column (a ButtonOrderController on its parent) comes
// and goes through the column. Prefab fields (paths from this object): {"boostId", "button",
// "boostFace", "barFill", "clockFill", "clockHand", "seconds", "videoFace", "videoFill",
// "light", "content"}; the call-to-action clip plays on this object's ClipPlayer and the light's
// on the light's own.
class TimedBoostButton : public Component, public BoostButtonView {
public:
    using ClickAction = std::function<void(BoostId)>;
    // How far the button slides out of its place.
    static constexpr float kSlideDistance = 160.f;
    static constexpr float kSlideSeconds = 0.3f;

    // Keeps the action and routes the button's click to it with this button's boost.
    void Init(ClickAction onButtonClickAction);
    BoostId Id() const { return m_BoostID; }

    void SetClickState(bool isClickable) override;
    bool IsClickable() const override;
    void SetButtonState(bool isVideoState) override;
    void TransitionToVideoState() override;
    void ShowButton() override;
    void HideButton() override;
    bool IsVisible() const override;
    void SetContent(std::string_view text) override;
    void RefreshBoostTimer(float percent) override;
    void RefreshBoostSeconds(float remainSeconds) override;
    void RefreshDisplayTimer(float percent) override;

    // Shows the button and slides it in from this far left of its place (the double coin's first
    // appearance).
    void SlideInFromLeft(float distance);
    // The video face is the one shown.
    bool IsVideoState() const;
    // Not sliding: a tap on its centre lands on it.
    bool IsSettled() const;
    float BoostFill() const;
    float DisplayFill() const;
    const std::string& ContentText() const;
    const std::string& SecondsText() const;

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    void Resolve();
    SceneObject* Child(const std::string& path) const;
    // The button's own place (its layout position), read once it has been laid out.
    float HomeX();

    BoostId m_BoostID = BoostId::TimedBoostDoubleCoin;
    std::string m_ButtonPath, m_BoostFacePath, m_BarFillPath, m_ClockFillPath, m_ClockHandPath, m_SecondsPath,
        m_VideoFacePath, m_VideoFillPath, m_LightPath, m_ContentPath;

    bool m_Resolved = false;
    Button* m_Button = nullptr;
    ClipPlayer* m_Animation = nullptr;
    SceneObject* m_BoostFace = nullptr;
    Image* m_BarFill = nullptr;
    Image* m_ClockFill = nullptr;
    Transform* m_ClockHand = nullptr;
    Text* m_Seconds = nullptr;
    SceneObject* m_VideoFace = nullptr;
    Image* m_VideoFill = nullptr;
    ClipPlayer* m_LightAnimation = nullptr;
    Text* m_Content = nullptr;
    ButtonOrderController* m_ButtonOrderController = nullptr;

    ClickAction m_OnButtonClickAction;
    int m_ListenerId = 0;
    bool m_HasHomeX = false;
    float m_HomeX = 0.f;
};

} // namespace tc::game
