/*
 * Pops up a "+N" label at full strength and lets the scene's tween service fade it after a delay.
 * Without that service the label stays visible.
 */
#include "game/ui/AddAmountEffect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/numbers/NumberUtility.h"

namespace tc::game {

void AddAmountEffect::Show(Text& text, const BigInteger& delta) {
    text.GetObject().SetActive(true);
    text.SetText("+" + NumberUtility::GetDisplayNumber(delta));
    auto* tweens = text.GetScene().Service<TweenManager>();
    // An older fade is finished before alpha goes back to 1; finished afterwards, it would leave
    // the new text at its end value, 0.
    if (tweens)
        tweens->Complete(&text);
    text.SetAlpha(1.f);
    if (tweens)
        tweens
            ->Fade(
                TweenTarget(&text, text.GetObject()), [&text] { return text.Alpha(); },
                [&text](const float& a) { text.SetAlpha(a); }, 0.f, FadeSeconds)
            .SetDelay(FadeDelay);
}

} // namespace tc::game
