#pragma once

#include "engine/scene/Component.h"

#include <typeindex>
#include <unordered_map>

namespace tc {

class FrameworkRegistry;

// A component that registers itself with the framework when it is created, so the entry
// object can look it up by type.
class FrameworkComponent : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

// The framework's index of its components, one per type.
class FrameworkRegistry {
public:
    void Register(FrameworkComponent* component);
    void Unregister(FrameworkComponent* component);
    template <typename T> T* Get() const {
        auto it = m_Components.find(std::type_index(typeid(T)));
        return it == m_Components.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, FrameworkComponent*> m_Components;
};

} // namespace tc
