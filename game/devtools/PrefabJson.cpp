/*
 * Searches parsed template JSON by stepping down a path of names or by recursion over "children"
 * arrays. The Find methods return pointers into the caller's document, valid only while it lives
 * unchanged.
 */
#include "game/devtools/PrefabJson.h"

#include <nlohmann/json.hpp>

namespace tc::game {

const nlohmann::json* PrefabJson::FindChild(const nlohmann::json& node, const std::string& path) {
    if (path.empty())
        return &node;
    const nlohmann::json* at = &node;
    std::size_t start = 0;
    // For "a/b" the passes look up "a", then "b"; the last name has no slash after it and ends the
    // loop.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const nlohmann::json* next = nullptr;
        // The scan goes on after a match, so of children with the same name the last one is taken.
        if (auto it = at->find("children"); it != at->end() && it->is_array())
            for (auto& child : *it)
                if (child.value("name", std::string()) == name)
                    next = &child;
        if (!next)
            return nullptr;
        at = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

const nlohmann::json* PrefabJson::FindComponent(const nlohmann::json& node, const std::string& type) {
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& component : *it)
            if (component.value("type", std::string()) == type)
                return &component;
    return nullptr;
}

void PrefabJson::Walk(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    visit(node);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it)
            Walk(child, visit);
}

std::string PrefabJson::FirstModel(const nlohmann::json& node) {
    std::string model;
    // Walk visits parents first and can't be stopped early, so the empty check keeps the first
    // model found; a renderer with no model name leaves the search open for a later one.
    Walk(node, [&model](const nlohmann::json& at) {
        if (const nlohmann::json* renderer = FindComponent(at, "ModelRenderer"); renderer && model.empty())
            model = renderer->value("model", std::string());
    });
    return model;
}

} // namespace tc::game
