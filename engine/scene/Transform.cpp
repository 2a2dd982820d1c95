/*
 * Stores poses relative to the parent and derives world poses on demand. Setters write local
 * values and call MarkDirty, which flags the subtree; LocalToWorld rebuilds a flagged matrix from
 * the parent's and caches it. World setters convert into the parent's space and go through the
 * local setters. Parent and child pointers don't own anything, so SetParent, DetachFromParent and
 * the destructor must keep both sides matched.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

Transform::~Transform() {
    for (auto* child : m_Children)
        child->m_Parent = nullptr;
    DetachFromParent();
}

void Transform::MarkDirty() {
    ++m_Version;
    // LocalToWorld cleans the ancestors along with a transform, so below a dirty one everything is
    // dirty already and the walk can stop.
    if (m_Dirty)
        return;
    m_Dirty = true;
    for (auto* child : m_Children)
        child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_LocalPosition = p;
    // Cleared so that MarkDirty gets past its early return and also visits the children when this
    // transform was already dirty.
    m_Dirty = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    m_LocalRotation = glm::normalize(q);
    m_Dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    m_LocalScale = s;
    m_Dirty = false;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (m_Dirty) {
        // Read from right to left: a point is scaled, then rotated, then moved, then taken through
        // the parent's matrix.
        glm::mat4 local = glm::translate(glm::mat4(1.f), m_LocalPosition) * glm::toMat4(m_LocalRotation) *
                          glm::scale(glm::mat4(1.f), m_LocalScale);
        m_World = m_Parent ? m_Parent->LocalToWorld() * local : local;
        m_Dirty = false;
    }
    return m_World;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    if (m_Parent)
        SetLocalPosition(m_Parent->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

glm::quat Transform::Rotation() const {
    // Multiplies rotations up the hierarchy instead of reading the matrix, whose axes also carry
    // scale.
    return m_Parent ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    if (m_Parent)
        SetLocalRotation(glm::inverse(m_Parent->Rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // The order is free: both calls convert through the parent alone, not through this transform's
    // own pose.
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::LossyScale() const {
    return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // Compares a squared length, so a target within about 1e-6 units leaves the rotation
    // unchanged.
    if (glm::dot(dir, dir) < 1e-12f)
        return;
    dir = glm::normalize(dir);
    glm::vec3 u = up;
    // With up nearly parallel to dir the cross product would vanish. Looking straight up with the
    // default up, dir.y is 1, so +z takes its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        u = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    // Columns right, up, forward with forward = +z.
    glm::vec3 right = glm::normalize(glm::cross(u, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

void Transform::DetachFromParent() {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // IsChildOf also walks through all ancestors of the new parent, so a transform can't be hung
    // below its own descendant and form a cycle.
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this)))
        return;
    // The world pose must be read before detaching, while the old parent still contributes to it.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(this);
    if (keepWorld) {
        if (parent) {
            glm::vec3 ps = parent->LossyScale();
            m_LocalPosition = parent->InverseTransformPoint(worldPos);
            m_LocalRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            // Divides out the parent's scale per axis: world 6 under a parent of 2 gives local 3.
            // An axis where the parent has zero scale gets 0 instead of a division by zero.
            m_LocalScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                     ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    m_Dirty = false;
    MarkDirty();
    // Comes last because it may run component callbacks, which then see the new parent and pose.
    m_Owner.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Children.size()))
        return nullptr;
    return m_Children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!m_Parent)
        return 0;
    auto& s = m_Parent->m_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent)
        return;
    auto& s = m_Parent->m_Children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, when the list is one shorter. For A in [A, B, C], index 3 becomes
    // 2 and gives [B, C, A]; SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    m_Owner.OnSiblingOrderChanged();
}

// Each path part is matched against direct children only, and an empty path returns this
// transform. The first match is final: with two children named "a", "a/b" fails if only the second
// has a "b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* child : current->m_Children)
            if (child->m_Owner.Name() == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (auto* child : m_Children) {
        // A child is tested before its own subtree, and that subtree before the next sibling; this
        // transform itself is not tested.
        if (child->m_Owner.Name() == name)
            return child;
        if (auto* found = child->FindDeep(name))
            return found;
    }
    return nullptr;
}

// True for the transform itself as well; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor)
            return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return t;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    // Inverse of FromEuler (R = Ry * Rx * Rz); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes
        // the whole turn: (90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0)
            deg += 360.f;
        // Turns a tiny negative angle into 0 rather than almost 360: -0.0001 wraps to 359.9999 and
        // then to 0.
        if (deg >= 359.9995f)
            deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

} // namespace tc
