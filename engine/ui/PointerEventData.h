#pragma once

#include <glm/glm.hpp>

namespace tc {

class SceneObject;

// The one pointer (mouse or finger) as the event system reports it. Positions are reference
// pixels.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    int button = 0;                               // 0 = primary
    SceneObject* pointerCurrentRaycast = nullptr; // the top-most hit now
    SceneObject* pointerPressRaycast = nullptr;   // the top-most hit at the press
    SceneObject* pointerPress = nullptr;          // the object that took the press
    SceneObject* pointerDrag = nullptr;           // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace tc
