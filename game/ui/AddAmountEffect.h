#pragma once

#include "engine/core/BigInteger.h"

namespace tc {
class Text;
}

namespace tc::game {

// The "+N" shown by an amount once it has counted up: it appears at full strength and fades out
// after a second.
class AddAmountEffect {
public:
    static constexpr float FadeDelay = 1.f;
    static constexpr float FadeSeconds = 0.3f;

    // Shows "+delta" on the text and starts its fade, ending a fade still running on it.
    static void Show(Text& text, const BigInteger& delta);
};

} // namespace tc::game
