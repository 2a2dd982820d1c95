#pragma once

namespace tc {

// Easing functions of the tweens. Curve means the tween follows an authored EaseCurve instead.
enum class Ease { Linear, InQuad, OutQuad, InQuart, InBack, OutBack, InCirc, OutCirc, OutBounce, Curve };

// The eased progress for t in [0, 1]: 0 at 0 and 1 at 1 for every ease (the back eases overshoot in
// between). Curve has no formula here and returns t.
float EaseValue(Ease ease, float t);

} // namespace tc
