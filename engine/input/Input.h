#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tc {

// One touch (the mouse) and the back key. Positions are screen pixels with the origin at the
// bottom left. The window or a scripted timeline feeds events; the game reads the frame's state.
class Input {
public:
    // Clears the per-frame edges; call before feeding the frame's events.
    void BeginFrame();

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void BackKey() { m_BackPressed = true; }
    // A named key pressed this frame ("F1", "1", "Space"): developer shortcuts beyond the back key,
    // fed only by a timeline or a window that asks for them.
    void KeyPress(std::string_view name) { m_KeysPressed.emplace_back(name); }

    bool TouchDown() const { return m_Down; }
    bool TouchPressedThisFrame() const { return m_PressedThisFrame; }
    bool TouchReleasedThisFrame() const { return m_ReleasedThisFrame; }
    glm::vec2 TouchPosition() const { return m_Position; }
    // Movement of the touch since the previous frame.
    glm::vec2 TouchDelta() const { return m_Position - m_PreviousPosition; }
    int TouchCount() const { return m_Down || m_ReleasedThisFrame ? 1 : 0; }
    bool BackPressed() const { return m_BackPressed; }
    bool KeyPressed(std::string_view name) const;

    // Forgets every held touch and key until the next press.
    void ResetInputAxes();
    bool MultiTouchEnabled() const { return m_MultiTouch; }
    void SetMultiTouchEnabled(bool enabled) { m_MultiTouch = enabled; }

    // The screen in reference pixels (touch positions are in it).
    glm::vec2 ScreenSize() const { return m_ScreenSize; }
    void SetScreenSize(glm::vec2 size) { m_ScreenSize = size; }

    // Whether the screen may dim; kept for the launch procedure's request.
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool never) { m_NeverSleep = never; }

private:
    bool m_Down = false;
    bool m_PressedThisFrame = false;
    bool m_ReleasedThisFrame = false;
    bool m_BackPressed = false;
    bool m_MultiTouch = true;
    bool m_NeverSleep = false;
    std::vector<std::string> m_KeysPressed;
    glm::vec2 m_Position{0.f};
    glm::vec2 m_PreviousPosition{0.f};
    glm::vec2 m_ScreenSize{0.f}; // the context sets its reference screen
};

} // namespace tc
