#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tc {

class Component;

// Maps a component type name used in prefab files to a factory.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    void Register(std::string name, Factory factory) { m_Factories[std::move(name)] = std::move(factory); }
    template <typename T> void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    // Returns nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const { return m_Factories.count(std::string(name)) > 0; }
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, Factory> m_Factories;
};

} // namespace tc
