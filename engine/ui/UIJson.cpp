/*
 * Reads typed values out of JSON and gives the fallback for whatever is absent or of the wrong
 * type. The public readers come in two forms that differ only in how the key is found, in a plain
 * JSON value or through PrefabFields; both hand the resulting pointer, null when absent, to the
 * same local converter. Colours go through ParseColor, which reports failure to its caller instead
 * of falling back.
 */
#include "engine/ui/UIJson.h"

#include "engine/scene/PrefabFields.h"

#include <cstdlib>

namespace tc {

namespace {
// The result points into j, so it is good only while j lives unchanged. A j that is not an object
// counts as having no fields.
const nlohmann::json* Field(const nlohmann::json& j, std::string_view key) {
    if (!j.is_object())
        return nullptr;
    auto it = j.find(std::string(key));
    return it == j.end() ? nullptr : &*it;
}
glm::vec2 Vec2Of(const nlohmann::json* f, glm::vec2 fallback) {
    if (!f)
        return fallback;
    // A single number fills both components: 5 reads as (5, 5).
    if (f->is_number())
        return glm::vec2(f->get<float>());
    // Further elements are ignored, so [1, 2, 3] gives (1, 2).
    if (f->is_array() && f->size() >= 2 && (*f)[0].is_number() && (*f)[1].is_number())
        return {(*f)[0].get<float>(), (*f)[1].get<float>()};
    return fallback;
}

float FloatOf(const nlohmann::json* f, float fallback) {
    return f && f->is_number() ? f->get<float>() : fallback;
}

bool BoolOf(const nlohmann::json* f, bool fallback) {
    return f && f->is_boolean() ? f->get<bool>() : fallback;
}

std::string StringOf(const nlohmann::json* f, std::string_view fallback) {
    return f && f->is_string() ? f->get<std::string>() : std::string(fallback);
}

glm::vec4 ColorOf(const nlohmann::json* f, glm::vec4 fallback) {
    glm::vec4 c;
    // c has no value until ParseColor succeeds, so it may be read only in that case.
    return f && UIJson::ParseColor(*f, c) ? c : fallback;
}

} // namespace

glm::vec2 UIJson::Vec2(const nlohmann::json& j, std::string_view key, glm::vec2 fallback) {
    return Vec2Of(Field(j, key), fallback);
}
float UIJson::Float(const nlohmann::json& j, std::string_view key, float fallback) {
    return FloatOf(Field(j, key), fallback);
}
bool UIJson::Bool(const nlohmann::json& j, std::string_view key, bool fallback) {
    return BoolOf(Field(j, key), fallback);
}
std::string UIJson::String(const nlohmann::json& j, std::string_view key, std::string_view fallback) {
    return StringOf(Field(j, key), fallback);
}
glm::vec4 UIJson::Color(const nlohmann::json& j, std::string_view key, glm::vec4 fallback) {
    return ColorOf(Field(j, key), fallback);
}

glm::vec2 UIJson::Vec2(const PrefabFields& fields, std::string_view key, glm::vec2 fallback) {
    return Vec2Of(fields.Find(key), fallback);
}
float UIJson::Float(const PrefabFields& fields, std::string_view key, float fallback) {
    return FloatOf(fields.Find(key), fallback);
}
bool UIJson::Bool(const PrefabFields& fields, std::string_view key, bool fallback) {
    return BoolOf(fields.Find(key), fallback);
}
std::string UIJson::String(const PrefabFields& fields, std::string_view key, std::string_view fallback) {
    return StringOf(fields.Find(key), fallback);
}
glm::vec4 UIJson::Color(const PrefabFields& fields, std::string_view key, glm::vec4 fallback) {
    return ColorOf(fields.Find(key), fallback);
}

// Writes out only on success; after a false return it still holds what the caller put there.
bool UIJson::ParseColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (s.empty() || s[0] != '#')
            return false;
        std::string hex = s.substr(1);
        // Doubles each digit, so "f80" becomes "ff8800".
        if (hex.size() == 3)
            hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // strtoul would stop quietly at a bad character and would accept a sign, so every digit is
        // checked first.
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch)))
                return false;
        unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
        // Six digits mean an opaque colour: ff8800 becomes ff8800ff, which puts red in the top
        // byte as in the eight-digit form.
        if (hex.size() == 6)
            v = (v << 8) | 0xff;
        out = {float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f,
               float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starting from ones gives a three-element array an alpha of 1. Array values are taken as
        // they are, without clamping.
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                return false;
            c[int(i)] = value[i].get<float>();
        }
        out = c;
        return true;
    }
    return false;
}

} // namespace tc
