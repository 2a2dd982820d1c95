#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace tc::game {

// Reading a template's JSON as the content checks do, without building it.
class PrefabJson {
public:
    // The node at a slash-separated path of child names below `node` ("" = node itself).
    static const nlohmann::json* FindChild(const nlohmann::json& node, const std::string& path);
    // The node's first component of this type.
    static const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type);
    // The model of the first ModelRenderer in the node or below it; empty when there is none.
    static std::string FirstModel(const nlohmann::json& node);
    // Visits the node and every node below it.
    static void Walk(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit);
};

} // namespace tc::game
