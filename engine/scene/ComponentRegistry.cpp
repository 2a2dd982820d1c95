/*
 * Creates components from the type names found in prefabs and lists the registered names, sorted
 * because the unordered map has no dependable order of its own.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

#include <algorithm>

namespace tc {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = m_Factories.find(std::string(name));
    if (it == m_Factories.end())
        return nullptr;
    return it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, factory] : m_Factories)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tc
