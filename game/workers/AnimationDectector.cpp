/*
 * Passes the chop clip's event to the hit callback, ignoring others.
 */
#include "game/workers/AnimationDectector.h"

namespace tc::game {

void AnimationDectector::OnAnimationEvent(const AnimationEvent& event) {
    if (event.name == kAttackEventName)
        OnAttackStart();
}

} // namespace tc::game
