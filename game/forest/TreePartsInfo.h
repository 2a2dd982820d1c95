#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace tc::game {

// One batch of pieces broken off by one hit: parts[startIndex, endIndex), released at
// timeOfEnable (game clock), by the attacker whose object is target.
struct TreePartsInfo {
    int startIndex = 0;
    int endIndex = 0;
    float timeOfEnable = 0.f;
    Handle<SceneObject> target;
};

} // namespace tc::game
