#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIPointerHandler.h"

#include <glm/glm.hpp>

#include "engine/scene/Handle.h"

#include <vector>

namespace tc {

class Graphic;
class Input;
class SceneObject;
class UISystem;

// One hit of a UI ray cast.
struct UIRaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
};

// Turns the one pointer into UI events: ray-casts the top-most graphic under it (canvas order,
// then hierarchy order; canvas groups that let the pointer through and graphics that are no
// raycast targets are skipped), then sends pointer down, up, click (press and release on the
// same handler, no drag in between) and begin-drag, drag, end-drag once the pointer has moved
// past the drag threshold.
class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : m_UI(ui) {}

    // Every hit at a point in reference pixels, top-most first.
    std::vector<UIRaycastResult> RaycastAll(glm::vec2 referencePoint);
    // Whether the point (reference pixels) is over a UI graphic that takes the pointer.
    bool IsPointerOverUI(glm::vec2 referencePoint);
    // Whether the input's pointer is over the UI now (the camera asks this before panning).
    bool IsPointerOverUI(const Input& input);

    // Reads this frame's pointer edges and sends the events.
    void Process(const Input& input);
    // The same from reference-pixel points (tests, scripted input).
    void PointerDown(glm::vec2 referencePoint);
    void PointerMove(glm::vec2 referencePoint);
    void PointerUp(glm::vec2 referencePoint);

    const PointerEventData& Pointer() const { return m_Pointer; }
    bool IsPressed() const { return m_Pressed; }
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }
    // Cancels the press and drag in progress (a form closed under the finger).
    void Reset();

    // The first component on the object or its ancestors that takes that kind of event.
    static UIPointerHandler* FindHandler(SceneObject* object, UIPointerHandler::Kind kind,
                                         SceneObject** owner = nullptr);

private:
    SceneObject* TopHit(glm::vec2 referencePoint);

    void Refresh();

    UISystem& m_UI;
    PointerEventData m_Pointer;
    Handle<SceneObject> m_Press, m_Drag, m_PressRaycast, m_Click;
    bool m_Pressed = false;
    float m_DragThreshold = 10.0f;
};

} // namespace tc
