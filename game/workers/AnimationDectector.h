#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

#include <functional>

namespace tc::game {

// Sits on a character model and turns the chop clip's "OnAttackStart" event into the hit
// callback of the worker wearing the model.
class AnimationDectector : public Component, public AnimationEventReceiver {
public:
    static constexpr const char* kAttackEventName = "OnAttackStart";

    std::function<void()> OnHitEvent;

    // The moment a swing lands.
    void OnAttackStart() {
        if (OnHitEvent)
            OnHitEvent();
    }
    void OnAnimationEvent(const AnimationEvent& event) override;
};

} // namespace tc::game
