#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace tc {

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // The overlap of two rectangles (zero size when they do not meet).
    static UIRect Intersect(const UIRect& a, const UIRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// A 2D affine map from an element's local space to reference pixels:
// p' = (a * x + c * y + tx, b * x + d * y + ty).
struct UIAffine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p)).
    UIAffine operator*(const UIAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse map; a degenerate map (zero scale) gives false.
    bool Inverse(UIAffine& out) const {
        float det = a * d - b * c;
        if (det == 0.0f)
            return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
    static UIAffine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // The x/y part of a 3D local transform (rotations about x or y project flat).
    static UIAffine FromTransform(const glm::vec3& position, const glm::quat& rotation,
                                  const glm::vec3& scale);
    // The bounding box of a local rectangle after this map.
    UIRect Bounds(const UIRect& r) const;
};

} // namespace tc
