#pragma once

#include <string>

namespace tc {

// A named moment of a clip ("OnAttackStart" at 0.35 s), with optional arguments for the listener.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

} // namespace tc
