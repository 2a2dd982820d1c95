/*
 * Keeps each object's cached activity in step with the hierarchy and turns changes into component
 * callbacks. RefreshActiveInHierarchy updates the flag down the subtree, and PropagateActivation
 * carries the change to the components. SetActive refreshes before propagating when switching on,
 * but propagates first when switching off. Flags on each component keep Awake to a single run and
 * pair OnEnable with OnDisable.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace tc {

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_Scene(scene), m_Name(std::move(name)), m_Transform(*this) {}

SceneObject::~SceneObject() {
    Kill();
    // Runs while m_Components still owns every component; the member destructors free them
    // afterwards.
    for (auto& c : m_Components)
        c->Kill();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_Transform.Parent();
    bool active = m_ActiveSelf && (!parent || parent->Object().m_ActiveInHierarchy);
    // Children depend on their ancestors only through this flag, so an unchanged value ends the
    // recursion.
    if (active == m_ActiveInHierarchy)
        return;
    m_ActiveInHierarchy = active;
    for (auto* child : m_Transform.Children())
        child->Object().RefreshActiveInHierarchy();
}

bool SceneObject::WalkActiveInHierarchy() const {
    for (const Transform* t = &m_Transform; t; t = t->Parent())
        if (!t->Object().m_ActiveSelf)
            return false;
    return true;
}

void SceneObject::SetLayerRecursively(int layer) {
    m_Layer = layer;
    for (auto* child : m_Transform.Children())
        child->Object().SetLayerRecursively(layer);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, bool awakeNow) {
    Component* raw = component.get();
    // Owner, serial and order are set before registration, and registration comes before Awake.
    raw->m_Object = this;
    raw->m_Serial = m_Scene.NextSerial();
    raw->m_Order = raw->ExecutionOrder();
    m_Components.push_back(std::move(component));
    m_Scene.RegisterComponent(raw);
    if (awakeNow && ActiveInHierarchy())
        ActivateComponent(*raw);
    return raw;
}

void SceneObject::ActivateComponent(Component& c) {
    if (c.m_PendingDestroy)
        return;
    if (!c.m_Awoken) {
        // Set before the call, so a nested activation from inside Awake can't run it twice.
        c.m_Awoken = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c.m_Enabled && !c.m_EnabledCalled && ActiveInHierarchy() && !c.m_PendingDestroy) {
        c.m_EnabledCalled = true;
        c.OnEnable();
    }
}

void SceneObject::DeactivateComponent(Component& c) {
    if (c.m_EnabledCalled) {
        c.m_EnabledCalled = false;
        c.OnDisable();
    }
    c.StopAllRoutines();
}

void SceneObject::PropagateActivation(bool becameActive) {
    // An object switched off itself was already inactive, so a change above it leaves its subtree
    // alone.
    if (!m_ActiveSelf)
        return;
    m_WasActiveInHierarchy = becameActive;
    // Components may add or remove children while this runs; walk copies.
    std::vector<Component*> components;
    components.reserve(m_Components.size());
    for (auto& c : m_Components)
        components.push_back(c.get());
    for (auto* c : components) {
        if (becameActive)
            ActivateComponent(*c);
        else
            DeactivateComponent(*c);
    }
    auto children = m_Transform.Children();
    for (auto* child : children)
        child->Object().PropagateActivation(becameActive);
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    bool before = ActiveInHierarchy();
    if (!active) {
        // Must precede clearing m_ActiveSelf, or PropagateActivation would return at once and
        // OnDisable would not run.
        if (before)
            PropagateActivation(false);
        m_ActiveSelf = false;
        RefreshActiveInHierarchy();
        return;
    }
    m_ActiveSelf = true;
    RefreshActiveInHierarchy();
    if (!before && ActiveInHierarchy())
        PropagateActivation(true);
}

void SceneObject::OnParentChanged() {
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    // The refresh has already overwritten the cache, so the last propagated state is read from
    // m_WasActiveInHierarchy.
    if (now != m_WasActiveInHierarchy && m_ActiveSelf)
        PropagateActivation(now);
}

void SceneObject::AwakeDeferred() {
    // Components of an inactive object stay asleep until a later activation reaches
    // ActivateComponent.
    if (!ActiveInHierarchy())
        return;
    m_WasActiveInHierarchy = true;
    std::vector<Component*> components;
    for (auto& c : m_Components)
        components.push_back(c.get());
    for (auto* c : components)
        ActivateComponent(*c);
    auto children = m_Transform.Children();
    for (auto* child : children)
        child->Object().AwakeDeferred();
}

} // namespace tc
