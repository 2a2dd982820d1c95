/*
 * Starts the entrance tweens on an object's transform and writes the resting pose directly when
 * the scene has no TweenManager. Both functions ignore a null object, in which case ScaleIn's
 * callback does not run either.
 */
#include "game/ui/FormEntrance.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenManager.h"

namespace tc::game {

namespace {
constexpr float kDropSeconds = 0.2f;
constexpr float kScaleSeconds = 0.3f;
} // namespace

void FormEntrance::DropIn(Scene& scene, SceneObject* title, float restY, float height,
                          const std::shared_ptr<const EaseCurve>& curve) {
    if (!title)
        return;
    Transform& t = title->GetTransform();
    auto* tweens = scene.Service<TweenManager>();
    // An earlier tween would keep writing this transform, so it is stopped before the new start is
    // set.
    if (tweens)
        tweens->Kill(&t);
    const glm::vec3 p = t.LocalPosition();
    if (!tweens) {
        t.SetLocalPosition({p.x, restY, p.z});
        return;
    }
    // With restY 100 and height 300 the title jumps to 400, then slides to 100.
    t.SetLocalPosition({p.x, restY + height, p.z});
    Tween drop = tweens->MoveLocalY(t, restY, kDropSeconds);
    if (curve)
        drop.SetEase(curve);
}

void FormEntrance::ScaleIn(Scene& scene, SceneObject* object, float delay, std::function<void()> onComplete) {
    if (!object)
        return;
    Transform& t = object->GetTransform();
    auto* tweens = scene.Service<TweenManager>();
    if (!tweens) {
        t.SetLocalScale(glm::vec3(1.f));
        if (onComplete)
            onComplete();
        return;
    }
    tweens->Kill(&t);
    // Zero is set now, so the object stays invisible during the delay.
    t.SetLocalScale(glm::vec3(0.f));
    Tween tween = tweens->Scale(t, 1.f, kScaleSeconds).SetEase(Ease::OutBack).SetDelay(delay);
    if (onComplete)
        tween.OnComplete(std::move(onComplete));
}

} // namespace tc::game
