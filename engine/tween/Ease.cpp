/*
 * Maps a tween's progress through one closed formula per ease, after pinning everything at or
 * beyond 0 and 1 to the exact end values, so rounding in a formula cannot leave a tween short of
 * its end.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace tc {

namespace {

// With this value InBack dips to about -0.1 near t = 0.42, and OutBack mirrors it by rising to
// about 1.1.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at 1: at t = 1 / d the first gives n / (d * d) = 1, and the second
// gives 0.25 + 0.75 = 1 at t = 2 / d. The added constants are the low points of the later bounces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.f)
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    switch (ease) {
    case Ease::Linear:
    case Ease::Curve:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::InBack:
        return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
    case Ease::OutBack: {
        float u = t - 1.f;
        return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
    }
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: {
        float u = t - 1.f;
        return std::sqrt(1.f - u * u);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    return t;
}

} // namespace tc
