/*
 * Registers the canvas with its scene's UISystem while it is enabled, and gives a root canvas the
 * reference resolution as its size. m_Registered pairs each registration with one removal, so
 * OnDestroy can call OnDisable again without unregistering twice.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UISystem.h"

namespace tc {

void Canvas::Load(const PrefabFields& fields) {
    m_SortingOrder = int(UIJson::Float(fields, "sortingOrder", float(m_SortingOrder)));
    m_OverrideSorting = UIJson::Bool(fields, "overrideSorting", m_OverrideSorting);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas never finds its own component.
    for (Transform* t = GetObject().GetTransform().Parent(); t; t = t->Parent())
        if (t->Object().GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::Awake() {
    // SetRootSize below needs a RectTransform, so one is added when the object has none.
    if (!GetObject().GetComponent<RectTransform>())
        GetObject().AddComponent<RectTransform>();
    m_System = UISystem::Of(GetScene());
    if (IsRootCanvas() && m_System)
        GetObject().GetComponent<RectTransform>()->SetRootSize(m_System->ReferenceResolution());
}

void Canvas::OnEnable() {
    m_System = UISystem::Of(GetScene());
    if (m_System && !m_Registered) {
        m_System->RegisterCanvas(this);
        m_Registered = true;
    }
}

void Canvas::OnDisable() {
    m_System = UISystem::Of(GetScene());
    if (m_System && m_Registered) {
        m_System->UnregisterCanvas(this);
        m_Registered = false;
    }
}

void Canvas::OnDestroy() {
    OnDisable();
}

} // namespace tc
