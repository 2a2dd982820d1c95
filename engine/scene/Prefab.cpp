/*
 * Turns prefab text into a shared read-only Prefab; parsing runs with exceptions off, so bad JSON
 * arrives as a discarded value and ends in a null result.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"

namespace tc {

std::shared_ptr<const Prefab> Prefab::Parse(const std::string& path, const std::string& text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Prefab '{}' is not a valid JSON object.", path);
        return nullptr;
    }
    return std::make_shared<const Prefab>(path, std::move(root));
}

} // namespace tc
