#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <functional>
#include <string>

namespace tc {

class RectTransform;

// A scroll view: dragging moves the content inside the viewport; after release it glides on
// (inertia, slowed by the deceleration rate per second) and, when elastic, springs back inside
// the bounds; clamped content never leaves them.
class ScrollRect : public Component, public UIPointerHandler, public UIUpdatable {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_Content; }
    RectTransform* Viewport() const { return m_Viewport; }
    glm::vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(glm::vec2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {0.0f, 0.0f}; }
    bool Horizontal() const { return m_Horizontal; }
    bool Vertical() const { return m_Vertical; }
    Movement GetMovement() const { return m_Movement; }
    bool IsDragging() const { return m_Dragging; }
    // 0 = bottom (left), 1 = top (right) of the scrollable range.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float t);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float t);
    std::function<void(glm::vec2)> onValueChanged;

    unsigned HandledPointerEvents() const override { return Down | BeginDrag | Drag | EndDrag; }
    void OnPointerDown(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void UIUpdate(float dt) override;
    void Load(const PrefabFields& fields) override;

    // How far the content must move to be back inside the viewport (zero when it is inside).
    glm::vec2 BoundsOffset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UIRect ContentInViewport();
    UIRect ViewRect();
    void SetContentPosition(glm::vec2 p);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float t);

    std::string m_ContentPath, m_ViewportPath;
    RectTransform* m_Content = nullptr;
    RectTransform* m_Viewport = nullptr;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    Movement m_Movement = Movement::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    bool m_Dragging = false;
    glm::vec2 m_PointerStart{0.0f};
    glm::vec2 m_ContentStart{0.0f};
    glm::vec2 m_Velocity{0.0f};
    glm::vec2 m_PrevPosition{0.0f};
};

} // namespace tc
