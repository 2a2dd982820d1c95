#pragma once

#include "engine/scene/PrefabFields.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tc {

// Readers for the fields of UI layouts and sprite collections; a missing or malformed field
// gives the fallback.
struct UIJson {
    static glm::vec2 Vec2(const nlohmann::json& j, std::string_view key, glm::vec2 fallback);
    static float Float(const nlohmann::json& j, std::string_view key, float fallback);
    static bool Bool(const nlohmann::json& j, std::string_view key, bool fallback);
    static std::string String(const nlohmann::json& j, std::string_view key, std::string_view fallback = {});
    // "#rgb", "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    static glm::vec4 Color(const nlohmann::json& j, std::string_view key, glm::vec4 fallback);
    static bool ParseColor(const nlohmann::json& value, glm::vec4& out);

    // The same, reading a component's prefab fields so that the key counts as known.
    static glm::vec2 Vec2(const PrefabFields& fields, std::string_view key, glm::vec2 fallback);
    static float Float(const PrefabFields& fields, std::string_view key, float fallback);
    static bool Bool(const PrefabFields& fields, std::string_view key, bool fallback);
    static std::string String(const PrefabFields& fields, std::string_view key,
                              std::string_view fallback = {});
    static glm::vec4 Color(const PrefabFields& fields, std::string_view key, glm::vec4 fallback);
};

} // namespace tc
