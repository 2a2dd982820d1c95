#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

#include <glm/glm.hpp>

namespace tc {
class Camera;
}

namespace tc::game {

// The main camera as the content checks need it: in a scene of its own, with the game's field of
// view, stood where a level places it and pitched as the game pitches it.
class ViewCamera {
public:
    ViewCamera();

    Camera& StandAt(const glm::vec3& position);

private:
    Clock m_Clock;
    Random m_Random;
    RoutineRunner m_Routines{m_Clock};
    Scene m_Scene{m_Clock, m_Random, m_Routines};
    Input m_Screen;
    Camera* m_Camera = nullptr;
};

} // namespace tc::game
