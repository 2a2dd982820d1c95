/*
 * Reduces a 3D transform to a 2D affine map and finds the box around a mapped rectangle.
 */
#include "engine/ui/UIRect.h"

namespace tc {

UIAffine UIAffine::FromTransform(const glm::vec3& position, const glm::quat& rotation,
                                 const glm::vec3& scale) {
    // glm indexes by column, so r[0] is the rotated x axis.
    glm::mat3 r = glm::mat3_cast(rotation);
    // Columns of R * S restricted to x and y.
    return {r[0][0] * scale.x, r[0][1] * scale.x, r[1][0] * scale.y,
            r[1][1] * scale.y, position.x,        position.y};
}

UIRect UIAffine::Bounds(const UIRect& r) const {
    glm::vec2 p[4] = {Apply({r.x, r.y}), Apply({r.XMax(), r.y}), Apply({r.XMax(), r.YMax()}),
                      Apply({r.x, r.YMax()})};
    // Any mapped corner can be the extreme after rotation or mirroring, so all four are compared.
    glm::vec2 lo = p[0], hi = p[0];
    for (auto& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace tc
