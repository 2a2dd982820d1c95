#pragma once

#include "engine/nav/NavWorld.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace tc {

// Cuts a rectangle out of the navigation mesh around its object: size along world x and z,
// centred on the object's position. The cut follows the object when it moves and goes away
// when the object is disabled or destroyed (the truck road's cut-out object).
class NavCut : public Component {
public:
    glm::vec2 Size() const { return m_Size; }
    void SetSize(const glm::vec2& size);
    NavCutId Id() const { return m_Id; }

    // Prefab field: size [x, z].
    void Load(const PrefabFields& fields) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply();

    glm::vec2 m_Size{1.f, 1.f};
    glm::vec3 m_AppliedCenter{0.f};
    NavWorld* m_World = nullptr;
    NavCutId m_Id;
};

} // namespace tc
