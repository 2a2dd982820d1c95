#pragma once

#include "engine/anim/AnimatedPropertyReceiver.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

namespace tc {

class UIMeshSink;
class RectTransform;

// The base of everything the UI draws: a colour, a raycast-target flag, and the grey-scale and
// negative colour effects (factor 0 = normal colours, 1 = fully grey / fully inverted).
// Derived graphics emit their triangles in local space; the batcher places, fades and clips them.
class Graphic : public Component, public AnimatedPropertyReceiver {
public:
    glm::vec4 Color() const { return m_Color; }
    void SetColor(glm::vec4 color) { m_Color = color; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    float GreyScale() const { return m_GreyScale; }
    void SetGreyScale(float factor);
    float Negative() const { return m_Negative; }
    void SetNegative(float factor);

    RectTransform* Rect();

    // Emits this graphic's triangles for its local rectangle.
    virtual void Populate(UIMeshSink& sink, const UIRect& rect) = 0;
    // Whether a hit at a local point counts (a see-through hole can refuse it).
    virtual bool IsRaycastLocationValid(glm::vec2 /*localPoint*/, const UIRect& /*rect*/) { return true; }

    void Load(const PrefabFields& fields) override;
    // Clips animate "color" (r, g, b, a) and "alpha".
    bool SetAnimatedProperty(std::string_view property, std::span<const float> values) override;

protected:
    void Awake() override;

private:
    RectTransform* m_Rect = nullptr;
    glm::vec4 m_Color{1.0f};
    float m_GreyScale = 0.0f;
    float m_Negative = 0.0f;
    bool m_RaycastTarget = true;
};

} // namespace tc
