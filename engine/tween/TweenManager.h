#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tc {

class EaseCurve;
class EngineContext;
class Scene;
class TweenDriver;
class Transform;

// How a rotation tween given as Euler angles turns.
enum class RotateMode {
    Fast,         // the shortest way to the target rotation
    FastBeyond360 // angle by angle from the current Euler angles, so (0, 360, 0) is a full turn
};

// Runs every tween of a scene. Tweens run on the scaled game clock unless set to real time; each
// reads its start value when it starts (after its delay) and writes its exact end value when it
// ends. Transform tweens are targeted by the transform (Kill(&transform)) and die with its object.
// Components reach the manager through scene.Service<TweenManager>().
class TweenManager {
public:
    explicit TweenManager(std::uint64_t seed = 1);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Creates a manager, registers it as the scene's service and steps it in the Tweens stage of
    // every frame; the returned owner unhooks it when destroyed, so it must go before the context.
    static std::unique_ptr<TweenManager> Install(EngineContext& context);

    // Advances every tween; tweens created during the update start with the next one.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);
    // Calmer motion for players who ask for it: the eases that overshoot or bounce (back,
    // bounce) move as their plain quadratic counterparts, so nothing springs past its end.
    void SetReducedMotion(bool reduced) { m_ReducedMotion = reduced; }
    bool ReducedMotion() const { return m_ReducedMotion; }

    // Transforms: position (world, local, one axis).
    Tween Move(Transform& t, const glm::vec3& to, float duration);
    Tween MoveLocal(Transform& t, const glm::vec3& to, float duration);
    Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local);
    Tween MoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, false); }
    Tween MoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, false); }
    Tween MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, false); }
    Tween MoveLocalX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, true); }
    Tween MoveLocalY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, true); }
    Tween MoveLocalZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, true); }
    // Rotation to a rotation (shortest way), or to Euler angles in degrees.
    Tween Rotate(Transform& t, const glm::quat& to, float duration);
    Tween RotateLocal(Transform& t, const glm::quat& to, float duration);
    Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween RotateLocal(Transform& t, const glm::vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
    // Local scale, as a vector or uniform.
    Tween Scale(Transform& t, const glm::vec3& to, float duration);
    Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }
    // An arc to `to` with `jumps` hops of height `power` (world or local position).
    Tween Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration);
    Tween JumpLocal(Transform& t, const glm::vec3& to, float power, int jumps, float duration);
    // A decaying swing by `punch` around the current local position, scale or rotation (Euler
    // degrees); vibrato is swings per second, elasticity (0..1) how far it swings back past the start.
    Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.f);
    Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.f);
    Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.f);
    // Random jolts of up to `strength` per axis around the current local position or rotation
    // (Euler degrees); vibrato is jolts per second, randomness (0..180 degrees) how far each turns
    // from the opposite of the last; snapping rounds positions to whole units; fadeOut shrinks them.
    Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.f, bool fadeOut = true);
    // Along a Catmull-Rom curve from the current position through the points (full 3D,
    // `resolution` pieces per section), at constant speed; world or local position.
    Tween Path(Transform& t, std::vector<glm::vec3> points, float duration, int resolution = 10);
    Tween PathLocal(Transform& t, std::vector<glm::vec3> points, float duration, int resolution = 10);

    // Anything, through a getter and a setter.
    Tween To(TweenTarget target, std::function<float()> get, std::function<void(const float&)> set, float to,
             float duration);
    Tween To(TweenTarget target, std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
             const glm::vec2& to, float duration);
    Tween To(TweenTarget target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             const glm::vec3& to, float duration);
    // Colours are vec4 (r, g, b, a).
    Tween To(TweenTarget target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
             const glm::vec4& to, float duration);
    Tween To(TweenTarget target, std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
             const glm::quat& to, float duration);
    // An alpha through its setter.
    Tween Fade(TweenTarget target, std::function<float()> get, std::function<void(const float&)> set,
               float to, float duration) {
        return To(std::move(target), std::move(get), std::move(set), to, duration);
    }
    Tween Punch(TweenTarget target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
    Tween Shake(TweenTarget target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90.f,
                bool snapping = false, bool fadeOut = true);
    Tween Path(TweenTarget target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
               std::vector<glm::vec3> points, float duration, int resolution = 10);
    // Calls back after a delay (a tween with nothing to animate).
    Tween Delay(TweenTarget target, float seconds, std::function<void()> callback);

    // Jumps every tween of the target to its end and runs their completions, in creation order.
    // Returns how many were completed.
    int Complete(const void* target);
    // Stops every tween of the target (with complete, jumps to the end first). Returns the count.
    int Kill(const void* target, bool complete = false);
    void KillAll();
    // Tweens of the target still running or waiting.
    int CountOf(const void* target) const;
    bool IsTweening(const void* target) const { return CountOf(target) > 0; }
    int ActiveCount() const;

    // The ease new tweens get (out-quad unless changed).
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease; }
    Ease DefaultEase() const { return m_DefaultEase; }

private:
    friend class Tween;
    struct Entry {
        std::unique_ptr<TweenDriver> driver;
        TweenTarget target;
        std::function<void()> onStart;
        std::function<void()> onComplete;
        std::shared_ptr<const EaseCurve> curve;
        float duration = 0;
        float delay = 0;
        float time = 0; // seconds into the current loop
        int loops = 1;  // -1 = forever
        int loop = 0;   // loops finished
        std::uint32_t generation = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool realTime = false;
        bool started = false;
        bool alive = false;
    };

    Tween Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration, Ease ease);
    Tween TransformTween(Transform& t, std::unique_ptr<TweenDriver> driver, float duration, Ease ease);
    Entry* Find(std::uint32_t index, std::uint32_t generation);
    const Entry* Find(std::uint32_t index, std::uint32_t generation) const;
    float Eased(const Entry& e, float t) const;
    bool m_ReducedMotion = false;
    // Starts the tween if it has not started; false if it died in its start callback.
    bool StartEntry(std::uint32_t index);
    void CompleteEntry(std::uint32_t index);
    void Sweep();

    std::shared_ptr<TweenManager*> m_Self;
    std::deque<Entry> m_Entries;
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_Active; // in creation order
    std::vector<std::uint32_t> m_Updating;
    Random m_Random;
    Ease m_DefaultEase = Ease::OutQuad;
    bool m_NeedsSweep = false;
    EngineContext* m_Context = nullptr;
    ListenerHandle m_HookId;
};

} // namespace tc
