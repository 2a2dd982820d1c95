/*
 * Moves a background sideways and leaves its y alone. To can follow SetX directly, as the tween
 * reads its x from the rectangle itself.
 */
#include "game/ui/BackgroundSlide.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace tc::game {

// Signed, right minus left: markers at -360 and 360 give 720. Both positions are local, so the
// markers need a common parent.
float BackgroundSlide::Distance(RectTransform* left, RectTransform* right) {
    if (!left || !right)
        return 0.f;
    return right->GetObject().GetTransform().LocalPosition().x -
           left->GetObject().GetTransform().LocalPosition().x;
}

void BackgroundSlide::SetX(RectTransform& background, float x) {
    background.SetAnchoredPosition({x, background.AnchoredPosition().y});
}

Tween BackgroundSlide::To(TweenManager& tweens, RectTransform& background, float toX, float delay) {
    // The tween below is bound to this same pointer, so an earlier slide is found and ended before
    // two of them write x.
    tweens.Kill(&background);
    RectTransform* rect = &background;
    return tweens
        .To(
            TweenTarget(rect, background), [rect] { return rect->AnchoredPosition().x; },
            [rect](const float& x) { SetX(*rect, x); }, toX, Seconds)
        .SetDelay(delay);
}

} // namespace tc::game
