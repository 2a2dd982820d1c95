/*
 * Ties a component's lifetime to the scene's registry: Awake adds it and OnDestroy takes it out,
 * so an override of either must call the base version. The registry holds plain pointers and owns
 * nothing.
 */
#include "engine/framework/FrameworkComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace tc {

void FrameworkComponent::Awake() {
    if (auto* registry = GetScene().Service<FrameworkRegistry>())
        registry->Register(this);
    else
        Log::Error("No framework registry for component on '{}'.", GetObject().Name());
}

void FrameworkComponent::OnDestroy() {
    if (auto* registry = GetScene().Service<FrameworkRegistry>())
        registry->Unregister(this);
}

void FrameworkRegistry::Register(FrameworkComponent* component) {
    // The dynamic type is the key, so Get<T> finds a component only by its exact class, not by a
    // base.
    auto type = std::type_index(typeid(*component));
    if (m_Components.count(type)) {
        Log::Error("Framework component '{}' is already registered.", type.name());
        return;
    }
    m_Components[type] = component;
}

void FrameworkRegistry::Unregister(FrameworkComponent* component) {
    auto type = std::type_index(typeid(*component));
    auto it = m_Components.find(type);
    // A duplicate turned away by Register also arrives here from OnDestroy; the pointer check
    // keeps it from erasing the first component's entry.
    if (it != m_Components.end() && it->second == component)
        m_Components.erase(it);
}

} // namespace tc
