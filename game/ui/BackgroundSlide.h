#pragma once

#include "engine/tween/Tween.h"

namespace tc {
class RectTransform;
class TweenManager;
} // namespace tc

namespace tc::game {

// The full-screen forms' background sliding in from the right and out again (the map, the craft
// screen, the merge board): its x moves by the distance between two markers of the layout, one at
// each edge of the background.
class BackgroundSlide {
public:
    static constexpr float Seconds = 0.3f;

    // How far the background slides: from the left marker to the right one (0 without both).
    static float Distance(RectTransform* left, RectTransform* right);
    static void SetX(RectTransform& background, float x);
    // Stops the background's slide under way and slides its x there in Seconds after the delay.
    static Tween To(TweenManager& tweens, RectTransform& background, float toX, float delay = 0.f);
};

} // namespace tc::game
