#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace tc {

// A clickable element. Clicks reach the listeners only while the button and every canvas group
// above it are interactable. pressScale below 1 shrinks the button while it is held.
class Button : public Component, public UIPointerHandler {
public:
    using Listener = std::function<void()>;

    // Adds a click listener; returns its id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { m_Listeners.clear(); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    float PressScale() const { return m_PressScale; }
    void SetPressScale(float scale) { m_PressScale = scale; }
    // Runs the listeners as a click would.
    void Click();

    unsigned HandledPointerEvents() const override { return Down | Up | UIPointerHandler::Click; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Load(const PrefabFields& fields) override;

protected:
    void OnDisable() override;

private:
    void Release();

    std::vector<std::pair<int, Listener>> m_Listeners;
    int m_NextId = 1;
    bool m_Interactable = true;
    float m_PressScale = 1.0f;
    bool m_Pressed = false;
    glm::vec3 m_ScaleBeforePress{1.0f};
};

// Whether every canvas group from the object up lets its controls work.
bool IsInteractableInGroups(const class SceneObject& object);

} // namespace tc
