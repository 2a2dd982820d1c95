#pragma once

#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace tc {

class Button;
class Input;
class Scene;
class SceneObject;
class UISystem;

// Every button a tap could press right now, reached without the mouse: Tab moves the focus to
// the next one (top to bottom, then left to right), the arrows to the nearest one that way,
// Enter presses the focused one as a tap would. A ring is drawn around it (UISystem's focus
// ring). A button counts when it is shown, interactable and on top where it stands (a dialog's
// shade hides the HUD under it); the focus starts with the first key and follows no pointer.
class KeyboardFocus {
public:
    // Reads the frame's keys and keeps the ring on the focused button.
    void Update(const Input& input, Scene& scene, UISystem& ui);
    // The focused button's object, or nullptr.
    SceneObject* Focused() const { return m_Focus.Get(); }

    // The buttons that take a tap now, in Tab order.
    static std::vector<Button*> Reachable(Scene& scene, UISystem& ui);

private:
    Handle<SceneObject> m_Focus;
};

} // namespace tc
