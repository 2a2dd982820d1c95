/*
 * Draws a dark overlay as a few mesh pieces around a hole and decides which touches it stops. Play
 * and Close switch the object on and off, and that active state is also what IsPlaying reports.
 * Drawing and hit testing both run RefreshHole first, so the picture and the touch area follow the
 * same corners. The target is kept as a handle, which tells whether the object still lives, and as
 * a raw pointer for use; the two are set and cleared together.
 */
#include "game/feedback/GuideMask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tc::game {

GuideMask* GuideMask::Self = nullptr;

namespace {
// Keep this a multiple of 8: the box corners lie at 45, 135, 225 and 315 degrees, and a segment
// must end on each (48 / 8 = 6 segments per 45 degrees).
constexpr int CircleSegments = 48;
}

void GuideMask::Init() {
    Self = this;
    _target = {};
    m_TargetArea = nullptr;
    GetObject().SetActive(false);
}

void GuideMask::OnDestroy() {
    // A later overlay may have taken the pointer in its own Init, so only the current holder
    // clears it.
    if (Self == this)
        Self = nullptr;
    Graphic::OnDestroy();
}

void GuideMask::Play(RectTransform* target, bool isCircle, float radius) {
    // A null target is allowed: the handle stays empty and the overlay is drawn without a hole.
    _target = Handle<SceneObject>(target ? &target->GetObject() : nullptr);
    m_TargetArea = target;
    m_IsCircle = isCircle;
    m_Radius = isCircle ? std::max(0.0f, radius) : 0.0f;
    GetObject().SetActive(true);
    RefreshHole();
}

void GuideMask::Close() {
    _target = {};
    m_TargetArea = nullptr;
    GetObject().SetActive(false);
}

bool GuideMask::IsPlaying() const {
    return GetObject().ActiveSelf();
}

RectTransform* GuideMask::Target() {
    // The raw pointer would dangle once the target is destroyed, so it is handed out only while
    // the handle is alive.
    return _target.Alive() ? m_TargetArea : nullptr;
}

void GuideMask::RefreshHole() {
    RectTransform* target = Target();
    RectTransform* self = Rect();
    if (!target || !self) {
        // Nothing to show through: the whole screen stays covered.
        _targetMin = _targetMax = glm::vec2(0.0f);
        return;
    }
    UIRect world = target->WorldRect();
    glm::vec2 a = self->ReferenceToLocal(world.Min());
    glm::vec2 b = self->ReferenceToLocal(world.Max());
    // Sorted per axis after the conversion, because InsideHole and the bands in Populate need the
    // lower corner first.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // The circle takes only its centre from the target, not its size: a target from (100, 40) to
    // (300, 80) with radius 50 gives the box (150, 10) to (250, 110).
    if (m_IsCircle) {
        glm::vec2 c = (lo + hi) * 0.5f;
        lo = c - glm::vec2(m_Radius);
        hi = c + glm::vec2(m_Radius);
    }
    _targetMin = lo;
    _targetMax = hi;
}

bool GuideMask::InsideHole(glm::vec2 p) const {
    if (!_target.Alive())
        return false;
    if (m_IsCircle) {
        glm::vec2 c = (_targetMin + _targetMax) * 0.5f;
        return glm::length(p - c) <= m_Radius;
    }
    return p.x >= _targetMin.x && p.x <= _targetMax.x && p.y >= _targetMin.y && p.y <= _targetMax.y;
}

bool GuideMask::IsRaycastLocationValid(glm::vec2 localPoint, const UIRect& /*rect*/) {
    RefreshHole();
    return !InsideHole(localPoint);
}

void GuideMask::Populate(UIMeshSink& sink, const UIRect& rect) {
    RefreshHole();
    glm::vec4 color = Color();
    if (!_target.Alive()) {
        sink.AddRect({}, rect, {0, 0, 1, 1}, color);
        return;
    }
    // The frame around the hole's bounding box, clamped to the overlay.
    glm::vec2 lo = glm::clamp(_targetMin, rect.Min(), rect.Max());
    glm::vec2 hi = glm::clamp(_targetMax, rect.Min(), rect.Max());
    auto band = [&](float x0, float y0, float x1, float y1) {
        // A hole that reaches an edge of the overlay leaves a band with no width or height, which
        // is dropped here.
        if (x1 > x0 && y1 > y0)
            sink.AddRect({}, UIRect{x0, y0, x1 - x0, y1 - y0}, {0, 0, 1, 1}, color);
    };
    // The first two bands span the full width and the other two only the hole's height, so none
    // overlap and a translucent colour is not laid down twice.
    band(rect.x, rect.y, rect.XMax(), lo.y);
    band(rect.x, hi.y, rect.XMax(), rect.YMax());
    band(rect.x, lo.y, lo.x, hi.y);
    band(hi.x, lo.y, rect.XMax(), hi.y);
    if (!m_IsCircle || m_Radius <= 0.0f)
        return;
    // Inside the box, the corners outside the circle: one quad per segment from the circle out
    // to the box's edge along the same ray.
    glm::vec2 c = (_targetMin + _targetMax) * 0.5f;
    auto onCircle = [&](float t) {
        return c + m_Radius * glm::vec2(std::cos(t), std::sin(t));
    };
    auto onBox = [&](float t) {
        glm::vec2 d(std::cos(t), std::sin(t));
        // Stretches the ray until its longer component equals the radius: at 45 degrees both are
        // about 0.707, so the point lies 1.414 radii out, on the box's corner.
        return c + d * (m_Radius / std::max(std::abs(d.x), std::abs(d.y)));
    };
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < CircleSegments; ++i) {
        float t0 = 2.0f * std::numbers::pi_v<float> * float(i) / CircleSegments;
        float t1 = 2.0f * std::numbers::pi_v<float> * float(i + 1) / CircleSegments;
        // 48 segments put a segment end on each of the box's corners, so its edges stay straight.
        const glm::vec2 quad[4] = {onCircle(t0), onCircle(t1), onBox(t1), onBox(t0)};
        sink.AddQuad({}, quad, uv, color);
    }
}

} // namespace tc::game
