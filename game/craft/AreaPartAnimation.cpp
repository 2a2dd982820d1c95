/*
 * Reads the build length shared by the part animations and gives their timers the frame time of
 * the scene clock.
 */
#include "game/craft/AreaPartAnimation.h"

#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void AreaPartAnimation::Load(const PrefabFields& fields) {
    m_Duration = fields.Value("m_Duration", m_Duration);
}

float AreaPartAnimation::FrameTime() const {
    return GetScene().GetClock().DeltaTime();
}

} // namespace tc::game
