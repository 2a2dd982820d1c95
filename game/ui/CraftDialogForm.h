#pragma once

#include "game/ui/UGuiForm.h"

#include <functional>

namespace tc::game {

// A dialog of the craft screen (the area list, the build dialog): each opening scales its panel in
// while the back key waits, and the first close (its button or the back key) scales the panel out
// before the form closes; later presses are ignored, and a form opened again meanwhile stays open.
// Unlike DialogForm it leaves the game running.
class CraftDialogForm : public UGuiForm {
public:
    static constexpr float DialogSeconds = 0.4f;

    void OnCloseButtonClick();
    bool BackKeyEnabled() const { return m_HardwareButtonEnabled; }

protected:
    // The panel that scales in and out.
    virtual SceneObject* Dialog() const = 0;
    // Starts an opening: back key off, no close pressed. The number it returns is the opening's;
    // a callback compares it with Opening() to know it still speaks for the current one.
    int BeginOpening();
    int Opening() const { return m_Opening; }
    // Scales the panel in from nothing (out-back), then runs done; without tweens the panel stands
    // at full size and done runs at once. False, and nothing done, when there is no panel.
    bool ScaleDialogIn(std::function<void()> done);
    void EnableBackKey(bool enabled) { m_HardwareButtonEnabled = enabled; }
    // True once for a back press while the back key is enabled; the press is used up.
    bool TakeBackKey();

private:
    bool m_HardwareButtonEnabled = false;
    bool m_IsCloseButtonClicked = false;
    int m_Opening = 0;
};

} // namespace tc::game
