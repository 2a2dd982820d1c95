#pragma once

#include <functional>
#include <memory>

namespace tc {
class EaseCurve;
class Scene;
class SceneObject;
} // namespace tc

namespace tc::game {

// The entrance of the reward dialogs: a title that drops in from above and parts that pop in.
class FormEntrance {
public:
    // Moves the title `height` above its resting local y and tweens it back in 0.2 s.
    static void DropIn(Scene& scene, SceneObject* title, float restY, float height,
                       const std::shared_ptr<const EaseCurve>& curve);
    // Scales the object from 0 to 1 in 0.3 s (out-back) after `delay`, then calls onComplete; at
    // once without tweens.
    static void ScaleIn(Scene& scene, SceneObject* object, float delay, std::function<void()> onComplete);
};

} // namespace tc::game
