#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class ComponentRegistry;
class Resources;

// Checks UI assets without building them: layouts (every component type known, every sprite
// reference "collection#name" found, every path of a bind list, scroll view and slider present,
// every clip asset there) and sprite collections (names unique and present, sizes sane, shapes
// known).
class UILayoutValidator {
public:
    struct Problem {
        std::string asset;
        std::string where; // object path inside the layout, or sprite name
        std::string message;
    };

    UILayoutValidator(const Resources& resources, const ComponentRegistry& registry)
        : m_Resources(resources), m_Registry(registry) {}

    // Checks the layout asset at a resource path ("UI/UIForms/TransitionForm").
    void CheckLayout(std::string_view path, std::vector<Problem>& problems);
    void CheckLayoutJson(std::string_view path, const nlohmann::json& root, std::vector<Problem>& problems);
    // Checks the sprite collection at a resource path ("UI/Sprites/Common").
    void CheckCollection(std::string_view path, std::vector<Problem>& problems);
    // Whether a collection exists and names the sprite (collections are read once).
    bool HasSprite(std::string_view collection, std::string_view name);
    bool HasCollection(std::string_view collection);

private:
    void CheckNode(std::string_view asset, const nlohmann::json& node, const std::string& path,
                   std::vector<Problem>& problems);
    void CheckSpriteRef(std::string_view asset, const std::string& where, const std::string& reference,
                        std::vector<Problem>& problems);
    const std::set<std::string>* SpriteNames(std::string_view collection);

    const Resources& m_Resources;
    const ComponentRegistry& m_Registry;
    std::map<std::string, std::optional<std::set<std::string>>, std::less<>> m_Collections;
};

} // namespace tc
