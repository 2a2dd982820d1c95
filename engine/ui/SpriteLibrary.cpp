/*
 * Resolves sprite references to sprites, loading each collection's JSON on first request and
 * keeping it by path. Find splits the reference, Collection serves or loads the collection, and
 * Add builds and owns it.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <nlohmann/json.hpp>

namespace tc {

SpriteLibrary::SpriteLibrary(const Resources* resources, FontLibrary* fonts, UIAtlas& atlas)
    : m_Resources(resources), m_Fonts(fonts), m_Atlas(atlas) {}

const SpriteReferenceCollector* SpriteLibrary::Add(std::string path, const nlohmann::json& asset) {
    auto collection = std::make_unique<SpriteReferenceCollector>(path, asset, m_Atlas, m_Fonts);
    auto* raw = collection.get();
    // The path is moved only now, since the collector above needed it. Adding a path again
    // destroys the earlier collection, so pointers to that one become invalid.
    m_Collections[std::move(path)] = std::move(collection);
    return raw;
}

const SpriteReferenceCollector* SpriteLibrary::Collection(std::string_view path) {
    if (auto it = m_Collections.find(path); it != m_Collections.end())
        return it->second.get();
    if (!m_Resources)
        return nullptr;
    // A failed load is not remembered, so the next request tries again.
    auto json = m_Resources->LoadJson(path);
    if (!json)
        return nullptr;
    return Add(std::string(path), *json);
}

const Sprite* SpriteLibrary::Find(std::string_view reference) {
    auto hash = reference.find('#');
    if (hash == std::string_view::npos) {
        Log::Error("Can't find target sprite. name: {}", reference);
        return nullptr;
    }
    const auto* collection = Collection(reference.substr(0, hash));
    if (!collection) {
        Log::Error("Can't find target sprite. name: {}", reference.substr(hash + 1));
        return nullptr;
    }
    return collection->GetSpriteByName(reference.substr(hash + 1));
}

} // namespace tc
