/*
 * Reads a light's settings from its prefab and takes its direction from the object's transform on
 * every call, so turning the object re-aims the light.
 */
#include "engine/render/Light.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace tc {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::Load(const PrefabFields& fields) {
    fields.ReadVector("color", m_Color);
    fields.Read("intensity", m_Intensity);
    fields.ReadVector("ambient", m_Ambient);
    fields.Read("cullingMask", m_CullingMask);
}

} // namespace tc
