/*
 * Turns pointer events into listener calls and a held-down scale. A press saves the local scale
 * and shrinks the button; pointer up or disabling restores it through Release. Clicks pass the
 * interactable checks first, whereas calling Click directly skips them.
 */
#include "engine/ui/Button.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIJson.h"

namespace tc {

// A disabled group has no say. Interactable is tested before IgnoreParentGroups, so a blocking
// group blocks even if it ignores its parents.
bool IsInteractableInGroups(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (auto* g = t->Object().GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->Interactable())
                return false;
            if (g->IgnoreParentGroups())
                return true;
        }
    }
    return true;
}

void Button::Load(const PrefabFields& fields) {
    m_Interactable = UIJson::Bool(fields, "interactable", m_Interactable);
    m_PressScale = UIJson::Float(fields, "pressScale", m_PressScale);
}

int Button::AddListener(Listener listener) {
    m_Listeners.emplace_back(m_NextId, std::move(listener));
    return m_NextId++;
}

void Button::RemoveListener(int id) {
    std::erase_if(m_Listeners, [id](const auto& l) { return l.first == id; });
}

bool Button::IsInteractable() const {
    return m_Interactable && IsInteractableInGroups(GetObject());
}

void Button::Click() {
    // A listener may close the form (or add listeners): run a copy.
    auto listeners = m_Listeners;
    for (auto& [id, fn] : listeners)
        if (fn)
            fn();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable() || m_PressScale == 1.0f)
        return;
    m_Pressed = true;
    // Saved rather than divided back: 2 pressed at 0.9 becomes 1.8, then exactly 2 again.
    m_ScaleBeforePress = GetTransform().LocalScale();
    GetTransform().SetLocalScale(m_ScaleBeforePress * m_PressScale);
}

void Button::Release() {
    // Without a press, the saved scale is stale and must not be written.
    if (!m_Pressed)
        return;
    m_Pressed = false;
    GetTransform().SetLocalScale(m_ScaleBeforePress);
}

void Button::OnPointerUp(PointerEventData&) {
    Release();
}

void Button::OnDisable() {
    Release();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && IsActiveAndEnabled())
        Click();
}

} // namespace tc
