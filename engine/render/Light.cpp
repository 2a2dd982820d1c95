#include "engine/render/Light.h"

#include "engine/render/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace tc {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::Load(const nlohmann::json& fields) {
    PrefabFields f(fields, GetObject().Name());
    f.ReadVector("color", m_Color);
    f.Read("intensity", m_Intensity);
    f.ReadVector("ambient", m_Ambient);
    f.Read("cullingMask", m_CullingMask);
}

} // namespace tc
