#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace tc {

namespace {

glm::vec3 ReadColor(const nlohmann::json& fields, const char* key, glm::vec3 fallback) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() < 3)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

} // namespace

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::Load(const nlohmann::json& fields) {
    m_Color = ReadColor(fields, "color", m_Color);
    m_Intensity = fields.value("intensity", m_Intensity);
    m_Ambient = ReadColor(fields, "ambient", m_Ambient);
    m_CullingMask = fields.value("cullingMask", m_CullingMask);
}

} // namespace tc
