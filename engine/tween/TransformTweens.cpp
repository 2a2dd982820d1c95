// The tween calls of TweenManager: transforms and getter/setter targets.
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace tc {

using namespace tween_detail;

// The transform overloads come through here, so they all register the same kind of target: the
// transform's address together with its object.
Tween TweenManager::TransformTween(Transform& t, std::unique_ptr<TweenDriver> driver, float duration,
                                   Ease ease) {
    return Add(TweenTarget(&t, t.Object()), std::move(driver), duration, ease);
}

Tween TweenManager::Move(Transform& t, const glm::vec3& to, float duration) {
    // The accessor keeps a plain pointer to the transform, and the start position is not read here
    // but in the driver's Begin. A move waiting behind a delay therefore starts from wherever the
    // transform is when the delay ends.
    return TransformTween(t, std::make_unique<ValueDriver<glm::vec3, Position>>(Position{&t}, to), duration,
                          m_DefaultEase);
}

Tween TweenManager::MoveLocal(Transform& t, const glm::vec3& to, float duration) {
    return TransformTween(t, std::make_unique<ValueDriver<glm::vec3, LocalPosition>>(LocalPosition{&t}, to),
                          duration, m_DefaultEase);
}

Tween TweenManager::MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
    // The accessor indexes a vector with the axis, so it must be 0, 1 or 2; -1 becomes x and 5
    // becomes z.
    axis = std::clamp(axis, 0, 2);
    // Each write reads the whole position again and replaces one component, so tweens on different
    // axes of one transform can run together.
    return TransformTween(
        t, std::make_unique<ValueDriver<float, PositionAxis>>(PositionAxis{&t, axis, local}, to), duration,
        m_DefaultEase);
}

Tween TweenManager::Rotate(Transform& t, const glm::quat& to, float duration) {
    // Slerp expects unit quaternions, and at the end the target is written as it stands, so it is
    // normalized up front.
    return TransformTween(
        t, std::make_unique<ValueDriver<glm::quat, Rotation>>(Rotation{&t}, glm::normalize(to)), duration,
        m_DefaultEase);
}

Tween TweenManager::RotateLocal(Transform& t, const glm::quat& to, float duration) {
    return TransformTween(
        t, std::make_unique<ValueDriver<glm::quat, LocalRotation>>(LocalRotation{&t}, glm::normalize(to)),
        duration, m_DefaultEase);
}

Tween TweenManager::Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    // Fast goes through a quaternion and takes the shorter way round: from no rotation, 270
    // degrees about one axis turns 90 the other way, and 360 does not turn at all.
    if (mode == RotateMode::Fast)
        return Rotate(t, Transform::FromEuler(eulerDegrees), duration);
    // Here the three angles are blended as plain numbers, so going from 0 to 720 makes two full
    // turns. The start is whatever EulerAngles() reports when the tween begins.
    return TransformTween(
        t, std::make_unique<ValueDriver<glm::vec3, EulerAngles>>(EulerAngles{&t, false}, eulerDegrees),
        duration, m_DefaultEase);
}

Tween TweenManager::RotateLocal(Transform& t, const glm::vec3& eulerDegrees, float duration,
                                RotateMode mode) {
    // The same choice as in Rotate, with the angles read and written in local space.
    if (mode == RotateMode::Fast)
        return RotateLocal(t, Transform::FromEuler(eulerDegrees), duration);
    return TransformTween(
        t, std::make_unique<ValueDriver<glm::vec3, EulerAngles>>(EulerAngles{&t, true}, eulerDegrees),
        duration, m_DefaultEase);
}

Tween TweenManager::Scale(Transform& t, const glm::vec3& to, float duration) {
    return TransformTween(t, std::make_unique<ValueDriver<glm::vec3, LocalScale>>(LocalScale{&t}, to),
                          duration, m_DefaultEase);
}

Tween TweenManager::Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    // The arc follows eased progress, so the default ease also changes the pace of the hops. With
    // power 2 and 2 jumps, e = 0.25 is the middle of the first hop and lifts y by the full 2.
    // Fewer than one jump counts as one, and incremental loops repeat the same arc because the
    // driver ignores the cycle.
    return TransformTween(t, std::make_unique<JumpDriver<Position>>(Position{&t}, to, power, jumps), duration,
                          m_DefaultEase);
}

Tween TweenManager::JumpLocal(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    // The lift is added to the local y, so under a rotated parent the hops follow the parent's up
    // axis.
    return TransformTween(t, std::make_unique<JumpDriver<LocalPosition>>(LocalPosition{&t}, to, power, jumps),
                          duration, m_DefaultEase);
}

// Punches and shakes follow their own wave; they start linear.
Tween TweenManager::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    // The duration goes in twice: the driver turns it into a number of swings and the manager
    // times the tween with it. Vibrato 10 over 0.5 seconds gives 10 half waves. Elasticity scales
    // only the swings to the opposite side, so 0 keeps the value from crossing the start.
    return TransformTween(t,
                          std::make_unique<PunchDriver<glm::vec3, LocalPosition>>(
                              LocalPosition{&t}, punch, duration, vibrato, elasticity),
                          duration, Ease::Linear);
}

Tween TweenManager::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    // The punch is added to the scale, not multiplied: 0.2 on a scale of 1 peaks a little under
    // 1.2, as the wave is already decaying.
    return TransformTween(t,
                          std::make_unique<PunchDriver<glm::vec3, LocalScale>>(LocalScale{&t}, punch,
                                                                               duration, vibrato, elasticity),
                          duration, Ease::Linear);
}

Tween TweenManager::PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    // The punch is in Euler degrees here. The decayed angles become a rotation multiplied on the
    // right of the start, so the object swings about its own axes.
    return TransformTween(t,
                          std::make_unique<PunchDriver<glm::quat, LocalRotation>>(
                              LocalRotation{&t}, punch, duration, vibrato, elasticity),
                          duration, Ease::Linear);
}

Tween TweenManager::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    // Vibrato times duration gives the number of steps, at least 2: 10 over 0.5 seconds makes 5.
    // Fading out then scales the first jolt to 0.8 of the strength and the fourth to 0.2. An axis
    // with zero strength stays still, and the jolts are drawn when the tween begins, not here.
    return TransformTween(t,
                          std::make_unique<ShakeDriver<glm::vec3, LocalPosition>>(
                              LocalPosition{&t}, duration, strength, vibrato, randomness, snapping, fadeOut),
                          duration, Ease::Linear);
}

Tween TweenManager::ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    // The false fills the snapping slot, so angles are never rounded to whole degrees. Strength is
    // in degrees about each axis.
    return TransformTween(t,
                          std::make_unique<ShakeDriver<glm::quat, LocalRotation>>(
                              LocalRotation{&t}, duration, strength, vibrato, randomness, false, fadeOut),
                          duration, Ease::Linear);
}

Tween TweenManager::Path(Transform& t, std::vector<glm::vec3> points, float duration, int resolution) {
    // The points leave out the start: the driver puts the current position in front when the tween
    // begins and skips leading points that coincide with it. A single point therefore gives a
    // straight move, and the last point is written exactly at the end.
    return TransformTween(t,
                          std::make_unique<PathDriver<Position>>(Position{&t}, std::move(points), resolution),
                          duration, m_DefaultEase);
}

Tween TweenManager::PathLocal(Transform& t, std::vector<glm::vec3> points, float duration, int resolution) {
    // The points are in the space of LocalPosition(), as is the start put in front of them.
    return TransformTween(
        t, std::make_unique<PathDriver<LocalPosition>>(LocalPosition{&t}, std::move(points), resolution),
        duration, m_DefaultEase);
}

namespace {

// Wraps a getter and setter as an accessor, so values outside a transform use the same driver as
// the moves above.
template <typename T>
std::unique_ptr<TweenDriver> ClosureValue(std::function<T()> get, std::function<void(const T&)> set,
                                          const T& to) {
    return std::make_unique<ValueDriver<T, Closure<T>>>(Closure<T>{std::move(get), std::move(set)}, to);
}

} // namespace

// Both functions run after this call returns: get once at the start, set at every update. Whatever
// they capture by reference must live as long as the tween. With incremental loops the end moves
// on too: from 2 to 5, the second loop runs from 5 to 8.
Tween TweenManager::To(TweenTarget target, std::function<float()> get, std::function<void(const float&)> set,
                       float to, float duration) {
    return Add(std::move(target), ClosureValue<float>(std::move(get), std::move(set), to), duration,
               m_DefaultEase);
}

Tween TweenManager::To(TweenTarget target, std::function<glm::vec2()> get,
                       std::function<void(const glm::vec2&)> set, const glm::vec2& to, float duration) {
    return Add(std::move(target), ClosureValue<glm::vec2>(std::move(get), std::move(set), to), duration,
               m_DefaultEase);
}

Tween TweenManager::To(TweenTarget target, std::function<glm::vec3()> get,
                       std::function<void(const glm::vec3&)> set, const glm::vec3& to, float duration) {
    return Add(std::move(target), ClosureValue<glm::vec3>(std::move(get), std::move(set), to), duration,
               m_DefaultEase);
}

// The four components are blended separately; a rotation belongs in the quaternion overload, which
// uses slerp.
Tween TweenManager::To(TweenTarget target, std::function<glm::vec4()> get,
                       std::function<void(const glm::vec4&)> set, const glm::vec4& to, float duration) {
    return Add(std::move(target), ClosureValue<glm::vec4>(std::move(get), std::move(set), to), duration,
               m_DefaultEase);
}

Tween TweenManager::To(TweenTarget target, std::function<glm::quat()> get,
                       std::function<void(const glm::quat&)> set, const glm::quat& to, float duration) {
    // Normalized for the same reason as in Rotate, and the blend likewise takes the shorter way
    // round.
    return Add(std::move(target), ClosureValue<glm::quat>(std::move(get), std::move(set), glm::normalize(to)),
               duration, m_DefaultEase);
}

Tween TweenManager::Punch(TweenTarget target, std::function<glm::vec3()> get,
                          std::function<void(const glm::vec3&)> set, const glm::vec3& punch, float duration,
                          int vibrato, float elasticity) {
    // The setter receives the start plus the offset, not the offset alone, and the last write is
    // exactly the value that get returned at the start.
    return Add(std::move(target),
               std::make_unique<PunchDriver<glm::vec3, Closure<glm::vec3>>>(
                   Closure<glm::vec3>{std::move(get), std::move(set)}, punch, duration, vibrato, elasticity),
               duration, Ease::Linear);
}

Tween TweenManager::Shake(TweenTarget target, std::function<glm::vec3()> get,
                          std::function<void(const glm::vec3&)> set, float duration,
                          const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                          bool fadeOut) {
    // Snapping rounds the offset, not the result: a start of 0.5 with an offset of 1.3 is set to
    // 1.5.
    return Add(std::move(target),
               std::make_unique<ShakeDriver<glm::vec3, Closure<glm::vec3>>>(
                   Closure<glm::vec3>{std::move(get), std::move(set)}, duration, strength, vibrato,
                   randomness, snapping, fadeOut),
               duration, Ease::Linear);
}

Tween TweenManager::Path(TweenTarget target, std::function<glm::vec3()> get,
                         std::function<void(const glm::vec3&)> set, std::vector<glm::vec3> points,
                         float duration, int resolution) {
    // The path's first point comes from get when the tween begins, so it need not be among the
    // points passed in.
    return Add(std::move(target),
               std::make_unique<PathDriver<Closure<glm::vec3>>>(
                   Closure<glm::vec3>{std::move(get), std::move(set)}, std::move(points), resolution),
               duration, m_DefaultEase);
}

namespace {

// Leaves the target untouched, so a tween can serve purely as a timer.
class NothingDriver final : public TweenDriver {
public:
    void Begin(Random&) override {}
    void Apply(float, int) override {}
};

} // namespace

Tween TweenManager::Delay(TweenTarget target, float seconds, std::function<void()> callback) {
    // The wait is an ordinary tween, so the returned handle can cancel it: killing it without
    // completing skips the callback, while completing it early runs the callback at once.
    Tween tween = Add(std::move(target), std::make_unique<NothingDriver>(), seconds, Ease::Linear);
    tween.OnComplete(std::move(callback));
    return tween;
}

} // namespace tc
