#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace tc {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The axes follow the
// game's convention: +x right, +y up, +z forward (away from the camera); Euler angles are in
// degrees and applied z, then x, then y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return m_Owner; }

    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const { return ToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    // Product of the scales up the hierarchy (exact without skew).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the forward axis towards the world point.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const glm::vec3& localEulerDegrees) {
        SetLocalRotation(m_LocalRotation * FromEuler(localEulerDegrees));
    }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
    }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    Transform* Parent() const { return m_Parent; }
    // Re-parents; with keepWorld the world pose stays as it was.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(m_Parent ? m_Parent->m_Children.size() : 0)); }
    // Finds a descendant by name or by a "child/grandchild" path.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree for a name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Changes after this stamp invalidate cached world poses (renderers compare it).
    std::uint64_t Version() const { return m_Version; }

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    void MarkDirty();
    void DetachFromParent();

    SceneObject& m_Owner;
    glm::vec3 m_LocalPosition{0.f};
    glm::quat m_LocalRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_LocalScale{1.f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable glm::mat4 m_World{1.f};
    mutable bool m_Dirty = true;
    std::uint64_t m_Version = 0;
};

} // namespace tc
