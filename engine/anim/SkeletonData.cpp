/*
 * Builds an immutable table of named animation clips from JSON and looks clips up in it. FromJson
 * gets each clip either from the loader, for a string entry, or from AnimationClip::FromJson, for
 * an inline object, then hands the collected map to the constructor. Entries of other JSON types
 * yield no clip.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace tc {

std::shared_ptr<const AnimationClip> SkeletonData::FindAnimation(std::string_view name) const {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string.
    auto it = m_Animations.find(name);
    return it == m_Animations.end() ? nullptr : it->second;
}

std::shared_ptr<const SkeletonData>
SkeletonData::FromJson(const nlohmann::json& data, std::string_view source, const ClipLoader& loader) {
    if (!data.is_object() || !data.contains("animations") || !data["animations"].is_object()) {
        Log::Error("Skeleton '{}' has no animations.", source);
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> animations;
    for (auto& [name, value] : data["animations"].items()) {
        std::shared_ptr<const AnimationClip> clip;
        if (value.is_string())
            clip = loader ? loader(value.get<std::string>()) : nullptr;
        else if (value.is_object()) {
            // The input is const, so the fallback name goes into a copy. An inline clip's own
            // "name" wins over its key.
            nlohmann::json named = value;
            if (!named.contains("name"))
                named["name"] = name;
            clip = AnimationClip::FromJson(named, fmt::format("{}/{}", source, name));
        }
        if (!clip) {
            Log::Error("Skeleton '{}': animation '{}' is not usable.", source, name);
            continue;
        }
        animations.emplace(name, std::move(clip));
    }
    if (animations.empty()) {
        Log::Error("Skeleton '{}' has no usable animations.", source);
        return nullptr;
    }
    return std::make_shared<const SkeletonData>(data.value("name", std::string(source)),
                                                std::move(animations));
}

} // namespace tc
