/*
 * Turns a model name into a built, shared model: from the cache if the name is known, otherwise by
 * loading, parsing and building it.
 */
#include "engine/render/ModelLibrary.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ModelAsset.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace tc {

std::shared_ptr<const Model> ModelLibrary::Load(std::string_view name) {
    // A cached null counts as found, so a failed name is not tried again until Clear empties the
    // cache or Add replaces the entry.
    if (auto it = m_Cache.find(name); it != m_Cache.end())
        return it->second;
    std::string path = "Models/" + std::string(name);
    std::shared_ptr<const Model> model;
    if (auto json = m_Resources.LoadJson(path)) {
        std::string error;
        if (auto asset = ModelAsset::Parse(*json, path, &error))
            model = MeshBuilder::Build(*asset);
        else
            Log::Error("Model '{}' is malformed: {}", path, error);
    }
    // Failures are cached too, so a missing model is reported once, not per instance.
    m_Cache.emplace(std::string(name), model);
    return model;
}

ModelLibrary* ModelLibrary::Of(const Scene& scene) {
    return scene.Service<ModelLibrary>();
}

} // namespace tc
