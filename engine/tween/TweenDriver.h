#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CatmullRomPath.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tc {

// What a tween does to its target: reads the start when the tween starts and writes the value for
// an eased progress. Internal to the tween library; the manager's calls build these.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start state; once, when the tween starts after its delay.
    virtual void Begin(Random& random) = 0;
    // Writes the value at eased progress e of loop `cycle` (0 unless the loops are incremental).
    virtual void Apply(float e, int cycle) = 0;
    // Writes the exact end state of loop `cycle`.
    virtual void Finish(int cycle) { Apply(1.f, cycle); }
};

namespace tween_detail {

inline float Mix(float a, float b, float t) {
    return a * (1.f - t) + b * t;
}
template <typename V> V Mix(const V& a, const V& b, float t) {
    return a * (1.f - t) + b * t;
}
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) {
    if (t >= 1.f)
        return b;
    if (t <= 0.f)
        return a;
    return glm::slerp(a, b, t);
}
template <typename V> V Advance(const V& start, const V& end, int cycles) {
    return start + (end - start) * static_cast<float>(cycles);
}
inline glm::quat Advance(const glm::quat& start, const glm::quat& end, int cycles) {
    glm::quat step = end * glm::inverse(start);
    glm::quat q = start;
    for (int i = 0; i < cycles; ++i)
        q = step * q;
    return q;
}

// Accessors: how a driver reads and writes one value of its target.
struct Position {
    Transform* t;
    glm::vec3 Get() const { return t->Position(); }
    void Set(const glm::vec3& v) const { t->SetPosition(v); }
};
struct LocalPosition {
    Transform* t;
    glm::vec3 Get() const { return t->LocalPosition(); }
    void Set(const glm::vec3& v) const { t->SetLocalPosition(v); }
};
struct PositionAxis {
    Transform* t;
    int axis;
    bool local;
    float Get() const { return (local ? t->LocalPosition() : t->Position())[axis]; }
    void Set(float v) const {
        glm::vec3 p = local ? t->LocalPosition() : t->Position();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    }
};
struct Rotation {
    Transform* t;
    glm::quat Get() const { return t->Rotation(); }
    void Set(const glm::quat& q) const { t->SetRotation(q); }
};
struct LocalRotation {
    Transform* t;
    glm::quat Get() const { return t->LocalRotation(); }
    void Set(const glm::quat& q) const { t->SetLocalRotation(q); }
};
// Euler angles interpolated one by one, so a turn may go beyond 360 degrees.
struct EulerAngles {
    Transform* t;
    bool local;
    glm::vec3 Get() const { return local ? t->LocalEulerAngles() : t->EulerAngles(); }
    void Set(const glm::vec3& v) const { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); }
};
struct LocalScale {
    Transform* t;
    glm::vec3 Get() const { return t->LocalScale(); }
    void Set(const glm::vec3& v) const { t->SetLocalScale(v); }
};
template <typename T> struct Closure {
    std::function<T()> get;
    std::function<void(const T&)> set;
    T Get() const { return get(); }
    void Set(const T& v) const { set(v); }
};

// From the start to an end value.
template <typename T, typename Access> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Access access, T end) : m_Access(std::move(access)), m_End(end) {}
    void Begin(Random&) override { m_Start = m_Access.Get(); }
    void Apply(float e, int cycle) override {
        if (cycle == 0) {
            m_Access.Set(Mix(m_Start, m_End, e));
            return;
        }
        T from = Advance(m_Start, m_End, cycle);
        m_Access.Set(Mix(from, Advance(m_Start, m_End, cycle + 1), e));
    }

private:
    Access m_Access;
    T m_End;
    T m_Start{};
};

// An arc from the start to the end: the straight move plus `jumps` parabolas of height `power`
// along world up.
template <typename Access> class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Access access, glm::vec3 end, float power, int jumps)
        : m_Access(std::move(access)), m_End(end), m_Power(power), m_Jumps(std::max(1, jumps)) {}
    void Begin(Random&) override { m_Start = m_Access.Get(); }
    void Apply(float e, int) override {
        glm::vec3 p = Mix(m_Start, m_End, e);
        float s = e * static_cast<float>(m_Jumps);
        float f = s - std::floor(s);
        if (e > 0.f && e < 1.f)
            p.y += m_Power * 4.f * f * (1.f - f);
        m_Access.Set(p);
    }
    void Finish(int) override { m_Access.Set(m_End); }

private:
    Access m_Access;
    glm::vec3 m_End;
    glm::vec3 m_Start{0.f};
    float m_Power;
    int m_Jumps;
};

// How an offset (punch or shake) is laid on the start value.
inline glm::vec3 Offset(const glm::vec3& start, const glm::vec3& offset) {
    return start + offset;
}
inline glm::quat Offset(const glm::quat& start, const glm::vec3& eulerOffset) {
    return start * Transform::FromEuler(eulerOffset);
}

// A decaying oscillation around the start that ends exactly on the start.
template <typename T, typename Access> class PunchDriver final : public TweenDriver {
public:
    PunchDriver(Access access, glm::vec3 punch, float duration, int vibrato, float elasticity)
        : m_Access(std::move(access)), m_Punch(punch), m_Elasticity(std::clamp(elasticity, 0.f, 1.f)) {
        // vibrato is oscillations per second; at least one full swing.
        m_HalfWaves =
            std::max(2, static_cast<int>(std::lround(2.f * static_cast<float>(vibrato) * duration)));
    }
    void Begin(Random&) override { m_Start = m_Access.Get(); }
    void Apply(float e, int) override {
        float wave = std::sin(3.14159265f * static_cast<float>(m_HalfWaves) * e);
        if (wave < 0.f)
            wave *= m_Elasticity;
        m_Access.Set(Offset(m_Start, m_Punch * (wave * (1.f - e))));
    }
    void Finish(int) override { m_Access.Set(m_Start); }

private:
    Access m_Access;
    glm::vec3 m_Punch;
    float m_Elasticity;
    int m_HalfWaves;
    T m_Start{};
};

// Random jolts around the start, each turned from the last by at most `randomness` degrees, ending
// exactly on the start.
template <typename T, typename Access> class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(Access access, float duration, glm::vec3 strength, int vibrato, float randomness,
                bool snapping, bool fadeOut)
        : m_Access(std::move(access)), m_Strength(strength), m_Randomness(std::clamp(randomness, 0.f, 180.f)),
          m_Snapping(snapping), m_FadeOut(fadeOut) {
        m_Steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    }
    void Begin(Random& random) override {
        m_Start = m_Access.Get();
        // Directions are drawn in the space of the axes that shake.
        glm::vec3 mask(m_Strength.x != 0.f, m_Strength.y != 0.f, m_Strength.z != 0.f);
        m_Keys.assign(static_cast<std::size_t>(m_Steps) + 1, glm::vec3(0.f));
        glm::vec3 dir = Masked(RandomUnit(random), mask, random);
        for (int k = 1; k < m_Steps; ++k) {
            if (k > 1)
                dir = Masked(Turn(-dir, random), mask, random);
            float fade = m_FadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(m_Steps) : 1.f;
            m_Keys[static_cast<std::size_t>(k)] = m_Strength * dir * fade;
        }
    }
    void Apply(float e, int) override {
        float s = std::clamp(e, 0.f, 1.f) * static_cast<float>(m_Steps);
        int k = std::min(static_cast<int>(s), m_Steps - 1);
        glm::vec3 off = Mix(m_Keys[static_cast<std::size_t>(k)], m_Keys[static_cast<std::size_t>(k) + 1],
                            s - static_cast<float>(k));
        if (m_Snapping)
            off = glm::round(off);
        m_Access.Set(Offset(m_Start, off));
    }
    void Finish(int) override { m_Access.Set(m_Start); }

private:
    static glm::vec3 RandomUnit(Random& random) {
        float z = random.Range(-1.f, 1.f);
        float a = random.Range(0.f, 6.28318530718f);
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    glm::vec3 Turn(const glm::vec3& dir, Random& random) const {
        glm::vec3 axis = glm::cross(dir, RandomUnit(random));
        if (glm::dot(axis, axis) < 1e-8f)
            return dir;
        float angle = glm::radians(random.Range(-m_Randomness, m_Randomness));
        return glm::angleAxis(angle, glm::normalize(axis)) * dir;
    }
    static glm::vec3 Masked(glm::vec3 dir, const glm::vec3& mask, Random& random) {
        dir *= mask;
        float len = glm::length(dir);
        if (len < 1e-4f) {
            // The draw fell across the shaking axes; pick any direction inside them.
            dir = mask * glm::vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
            len = glm::length(dir);
            if (len < 1e-4f)
                return mask;
        }
        return dir / len;
    }

    Access m_Access;
    glm::vec3 m_Strength;
    float m_Randomness;
    bool m_Snapping;
    bool m_FadeOut;
    int m_Steps;
    T m_Start{};
    std::vector<glm::vec3> m_Keys; // offsets at k / steps; first and last are zero
};

// Along a Catmull-Rom curve from the start through every waypoint.
template <typename Access> class PathDriver final : public TweenDriver {
public:
    PathDriver(Access access, std::vector<glm::vec3> waypoints, int resolution)
        : m_Access(std::move(access)), m_Waypoints(std::move(waypoints)), m_Resolution(resolution) {}
    void Begin(Random&) override {
        std::vector<glm::vec3> points;
        points.reserve(m_Waypoints.size() + 1);
        points.push_back(m_Access.Get());
        for (auto& p : m_Waypoints)
            if (glm::distance(p, points.back()) > 1e-4f || points.size() > 1)
                points.push_back(p);
        m_Path = CatmullRomPath(std::move(points), m_Resolution);
    }
    void Apply(float e, int) override { m_Access.Set(m_Path.PointAt(e)); }
    void Finish(int) override {
        if (!m_Waypoints.empty())
            m_Access.Set(m_Waypoints.back());
    }

private:
    Access m_Access;
    std::vector<glm::vec3> m_Waypoints;
    int m_Resolution;
    CatmullRomPath m_Path;
};

} // namespace tween_detail
} // namespace tc
