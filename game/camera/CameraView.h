#pragma once

#include <glm/glm.hpp>

namespace tc::game {

// How the main camera looks at the level: the level places it per area, the content validator
// checks what it frames from the same values.
struct CameraView {
    static constexpr float PitchDegrees = 55.f;
    static constexpr float FieldOfView = 60.f;
    // The portrait screen the game is laid out for, in reference pixels; the app builds its engine
    // context with it.
    static constexpr glm::vec2 ReferenceScreen{720.f, 1280.f};
    // The part of the reference screen the HUD leaves free (x, y, width, height; origin bottom
    // left): the banner strip and the upgrade buttons above it below, the amounts and the tree bar
    // above.
    static constexpr glm::vec4 ClearScreenRect{8.f, 390.f, 704.f, 640.f};
};

} // namespace tc::game
