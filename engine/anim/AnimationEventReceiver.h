#pragma once

#include "engine/anim/AnimationEvent.h"

namespace tc {

// Implemented by components that want the events of the clips an Animator or ClipPlayer on the
// same object plays (a component inherits from Component and from this).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace tc
