#pragma once

#include "engine/render/Model.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tc {

class Resources;
class Scene;

// Loads and builds models by name ("Trees/SpringTree01" is the asset "Models/Trees/SpringTree01"),
// once each: every instance of a model shares its meshes. A missing or malformed model is logged
// once and returns nullptr.
class ModelLibrary {
public:
    explicit ModelLibrary(const Resources& resources) : m_Resources(resources) {}

    std::shared_ptr<const Model> Load(std::string_view name);
    // Adds a model built elsewhere (tests, tools) under a name.
    void Add(std::string name, std::shared_ptr<const Model> model) {
        m_Cache[std::move(name)] = std::move(model);
    }
    void Clear() { m_Cache.clear(); }
    std::size_t Size() const { return m_Cache.size(); }

    // The library the scene offers as a service, or nullptr.
    static ModelLibrary* Of(const Scene& scene);

private:
    const Resources& m_Resources;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> m_Cache;
};

} // namespace tc
