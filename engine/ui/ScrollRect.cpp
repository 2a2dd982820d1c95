/*
 * Moves a content rectangle inside a viewport by changing its anchored position. A drag places the
 * content relative to where it began, while UIUpdate measures its speed when inertia is on; after
 * release UIUpdate uses that speed to glide, or springs elastic content back. Both paths ask
 * BoundsOffset how far the content lies outside, which compares the two rectangles in the
 * viewport's local space. Without content found in Awake, drags and updates do nothing.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"

#include <algorithm>
#include <cmath>

namespace tc {

namespace {
// Turns an overshoot into a smaller shown distance that approaches viewSize. For 100 past the edge
// of a 400 view, 1 - 1 / 1.1375 is about 0.121, so about 48 is shown.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards a target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 even on a long frame, so the spring does not
    // blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step passed the target, so the result is pinned there; out equals target by then, which
    // leaves the velocity at zero.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}
} // namespace

void ScrollRect::Load(const PrefabFields& fields) {
    m_ContentPath = UIJson::String(fields, "content", m_ContentPath);
    m_ViewportPath = UIJson::String(fields, "viewport", m_ViewportPath);
    m_Horizontal = UIJson::Bool(fields, "horizontal", m_Horizontal);
    m_Vertical = UIJson::Bool(fields, "vertical", m_Vertical);
    // A missing movement resets to elastic instead of keeping the current value as the other
    // fields do; an unknown word gives elastic too.
    std::string movement = UIJson::String(fields, "movement", "elastic");
    m_Movement = movement == "clamped"        ? Movement::Clamped
                 : movement == "unrestricted" ? Movement::Unrestricted
                                              : Movement::Elastic;
    m_Elasticity = UIJson::Float(fields, "elasticity", m_Elasticity);
    m_Inertia = UIJson::Bool(fields, "inertia", m_Inertia);
    m_DecelerationRate = UIJson::Float(fields, "decelerationRate", m_DecelerationRate);
}

void ScrollRect::Awake() {
    m_Viewport = RectTransform::FindBelow(*this, m_ViewportPath);
    // An empty content path means no content, while an empty viewport path makes this object's own
    // rectangle the viewport.
    m_Content = m_ContentPath.empty() ? nullptr : RectTransform::FindBelow(*this, m_ContentPath);
}

void ScrollRect::OnEnable() {
    StartUIUpdates(GetScene());
}

void ScrollRect::OnDisable() {
    StopUIUpdates(GetScene());
    // A drag cut short here stays ended: OnDrag ignores events until OnBeginDrag runs again.
    m_Dragging = false;
    StopMovement();
}

void ScrollRect::OnDestroy() {
    OnDisable();
}

UIRect ScrollRect::ViewRect() {
    return m_Viewport ? m_Viewport->Rect() : UIRect{};
}

UIRect ScrollRect::ContentInViewport() {
    if (!m_Content || !m_Viewport)
        return {};
    UIAffine inv;
    // A map without an inverse, such as a viewport scaled to zero, yields an empty rectangle.
    if (!m_Viewport->LocalToReferenceMap().Inverse(inv))
        return {};
    return (inv * m_Content->LocalToReferenceMap()).Bounds(m_Content->Rect());
}

// The result is in viewport units and callers add it unchanged to the anchored position, so
// content and viewport need matching scale and orientation.
glm::vec2 ScrollRect::BoundsOffset() {
    glm::vec2 offset(0.0f);
    if (m_Movement == Movement::Unrestricted || !m_Content)
        return offset;
    UIRect view = ViewRect(), content = ContentInViewport();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !m_Horizontal) || (axis == 1 && !m_Vertical))
            continue;
        float vMin = view.Min()[axis], vMax = view.Max()[axis];
        float cMin = content.Min()[axis], cMax = content.Max()[axis];
        if (cMax - cMin <= vMax - vMin) {
            // Short content rests against the top (vertical) or the left (horizontal).
            offset[axis] = axis == 1 ? vMax - cMax : vMin - cMin;
        } else if (cMin > vMin) {
            // Longer content can leave a gap at one end only. With a view of 0..400, content at
            // 20..620 gives -20, and content at -250..350 gives 50 in the next branch.
            offset[axis] = vMin - cMin;
        } else if (cMax < vMax) {
            offset[axis] = vMax - cMax;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    if (!m_Content)
        return;
    glm::vec2 old = m_Content->AnchoredPosition();
    if (!m_Horizontal)
        p.x = old.x;
    if (!m_Vertical)
        p.y = old.y;
    if (p == old)
        return;
    m_Content->SetAnchoredPosition(p);
    if (onValueChanged)
        onValueChanged(glm::vec2(HorizontalNormalizedPosition(), VerticalNormalizedPosition()));
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!m_Content || !m_Viewport || !IsInteractableInGroups(GetObject()))
        return;
    m_Dragging = true;
    StopMovement();
    // From the press point, so the drag threshold does not eat into the scroll.
    m_PointerStart = m_Viewport->ReferenceToLocal(e.pressPosition);
    m_ContentStart = m_Content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging)
        return;
    glm::vec2 delta = m_Viewport->ReferenceToLocal(e.position) - m_PointerStart;
    if (!m_Horizontal)
        delta.x = 0.0f;
    if (!m_Vertical)
        delta.y = 0.0f;
    glm::vec2 position = m_ContentStart + delta;
    // Where the content would have to go to stay inside, measured at the dragged position.
    m_Content->SetAnchoredPosition(position);
    glm::vec2 offset = BoundsOffset();
    if (m_Movement == Movement::Elastic) {
        // Past an edge the content lags behind the finger like a rubber band.
        UIRect view = ViewRect();
        // The offset undoes the whole overshoot and RubberDelta gives part of it back.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] += offset[axis] - RubberDelta(offset[axis], view.Size()[axis]);
    } else if (m_Movement == Movement::Clamped) {
        position += offset;
    }
    m_Content->SetAnchoredPosition(position);
    if (onValueChanged)
        onValueChanged(glm::vec2(HorizontalNormalizedPosition(), VerticalNormalizedPosition()));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // m_Velocity is left as measured during the drag, so the next UIUpdate can glide on with it.
    m_Dragging = false;
}

void ScrollRect::UIUpdate(float dt) {
    if (!m_Content || dt <= 0.0f)
        return;
    glm::vec2 position = m_Content->AnchoredPosition();
    if (!m_Dragging) {
        glm::vec2 offset = BoundsOffset();
        glm::vec2 target = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (m_Movement == Movement::Elastic && offset[axis] != 0.0f) {
                float v = m_Velocity[axis];
                target[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, m_Elasticity, dt);
                if (std::abs(v) < 1.0f)
                    v = 0.0f;
                m_Velocity[axis] = v;
            } else if (m_Inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                if (std::abs(m_Velocity[axis]) < 1.0f)
                    m_Velocity[axis] = 0.0f;
                target[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0.0f;
            }
        }
        if (m_Velocity != glm::vec2(0.0f) || target != position) {
            SetContentPosition(target);
            if (m_Movement == Movement::Clamped) {
                // Measured again after the move; an axis that hit an edge loses its speed while
                // the other glides on.
                glm::vec2 off = BoundsOffset();
                if (off != glm::vec2(0.0f)) {
                    SetContentPosition(m_Content->AnchoredPosition() + off);
                    for (int axis = 0; axis < 2; ++axis)
                        if (off[axis] != 0.0f)
                            m_Velocity[axis] = 0.0f;
                }
            }
        }
    } else if (m_Inertia) {
        // Blends in the latest speed so one uneven frame does not decide the glide: a 0.016 s
        // frame counts for 16 percent, and one of 0.1 s or longer replaces the old value.
        glm::vec2 v = (position - m_PrevPosition) / dt;
        m_Velocity = glm::mix(m_Velocity, v, std::min(1.0f, dt * 10.0f));
    }
    m_PrevPosition = m_Content->AnchoredPosition();
}

float ScrollRect::NormalizedPosition(int axis) {
    UIRect view = ViewRect(), content = ContentInViewport();
    float range = content.Size()[axis] - view.Size()[axis];
    // Avoids dividing by zero or less. Short content resting at the top starts above the view's
    // bottom and reads 1; resting at the left it reads 0.
    if (range <= 0.0f)
        return content.Min()[axis] > view.Min()[axis] ? 1.0f : 0.0f;
    // View 0..400 with content -150..450 has a range of 200, giving 150 / 200 = 0.75.
    return (view.Min()[axis] - content.Min()[axis]) / range;
}

void ScrollRect::SetNormalizedPosition(int axis, float t) {
    if (!m_Content)
        return;
    UIRect view = ViewRect(), content = ContentInViewport();
    float range = content.Size()[axis] - view.Size()[axis];
    // Inverse of NormalizedPosition: for that content and t = 0.25 the lower edge should be at
    // -50, so the content moves by 100. It neither clamps t nor calls onValueChanged.
    float want = view.Min()[axis] - t * std::max(0.0f, range);
    glm::vec2 p = m_Content->AnchoredPosition();
    p[axis] += want - content.Min()[axis];
    m_Content->SetAnchoredPosition(p);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SetNormalizedPosition(1, t);
}
float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    SetNormalizedPosition(0, t);
}

} // namespace tc
