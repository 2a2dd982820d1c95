#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace tc {
class Transform;
}

namespace tc::game {

class TimedBoostButton;

// The right-edge column of boost offers: one place marker per position, and the shown buttons in
// position order. A shown button slides in from the right to the next free place; a hidden one
// slides out to the right, and a moment later the rest close up. Prefab field: {"places": [paths
// of the place markers, top first]}; the buttons are this object's children beside them.
class ButtonOrderController : public Component {
public:
    static constexpr float kSlideDistance = 160.f;
    static constexpr float kSlideSeconds = 0.3f;

    // Appends the button to the shown ones when a place is free and slides it in.
    void ShowButton(TimedBoostButton& button);
    // Slides a shown button out and lets the others close up.
    void HideButton(TimedBoostButton& button);
    bool IsShown(const TimedBoostButton& button) const;
    const std::vector<TimedBoostButton*>& ActiveButtons() const { return m_ActiveButtons; }
    std::size_t PlaceCount() const { return m_ButtonLotions.size(); }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Resolve();
    // Every shown button to the place of its position.
    void Relayout();

    std::vector<std::string> m_PlacePaths;
    bool m_Resolved = false;
    std::vector<Transform*> m_ButtonLotions;
    std::vector<TimedBoostButton*> m_ActiveButtons;
    bool m_RelayoutPending = false;
    float m_RelayoutTimer = 0.f;
};

} // namespace tc::game
