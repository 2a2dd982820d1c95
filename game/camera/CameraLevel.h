#pragma once

#include <glm/vec3.hpp>

namespace tc::game {

struct LevelData;

// What the camera follow needs from the level controller, which implements it.
class CameraLevel {
public:
    virtual ~CameraLevel() = default;

    // Where the camera should look from now: the current area's or the boss stage's point.
    virtual glm::vec3 GetCameraTargetPos() const = 0;
    // The current level asset; nullptr while no level is loaded.
    virtual const LevelData* CameraLevelData() const = 0;
};

} // namespace tc::game
