#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace tc {

// A directional light: it shines along its object's forward axis (set the rotation to aim it)
// with a colour and intensity, and adds an ambient colour that lights every face evenly. Only
// cameras whose culling mask shares a layer with the light's mask are lit by it.
class Light : public Component {
public:
    glm::vec3 Color() const { return m_Color; }
    void SetColor(const glm::vec3& color) { m_Color = color; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    glm::vec3 AmbientColor() const { return m_Ambient; }
    void SetAmbientColor(const glm::vec3& ambient) { m_Ambient = ambient; }
    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }

    // The world direction the light travels (the object's forward axis).
    glm::vec3 Direction() const;

    // Prefab fields: color [r, g, b], intensity, ambient [r, g, b], cullingMask.
    void Load(const PrefabFields& fields) override;

private:
    glm::vec3 m_Color{1.f, 0.96f, 0.88f};
    float m_Intensity = 1.f;
    glm::vec3 m_Ambient{0.42f, 0.45f, 0.52f};
    std::uint32_t m_CullingMask = 0xffffffffu;
};

} // namespace tc
