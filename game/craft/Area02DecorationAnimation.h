#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/ScheduledPartAnimation.h"

#include <array>
#include <string>

namespace tc::game {

class LampAnimation;
class SculptureAnimation;

// Two statues and four lamps: the statues rise at once, the top lamps half a second later and
// the bottom lamps half a second after those. Prefab fields: {"m_LeftSculpture",
// "m_RightSculpture", "m_TopLeftLamp", "m_TopRightLamp", "m_BottomLeftLamp",
// "m_BottomRightLamp": "<path>"}.
class Area02DecorationAnimation : public ScheduledPartAnimation {
public:
    static constexpr float LampDelay = 0.5f;

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

private:
    void Pose(bool toStart);

    std::array<std::string, 2> m_SculpturePaths;
    std::array<std::string, 4> m_LampPaths;
    SculptureAnimation* m_LeftSculpture = nullptr;
    SculptureAnimation* m_RightSculpture = nullptr;
    LampAnimation* m_TopLeftLamp = nullptr;
    LampAnimation* m_TopRightLamp = nullptr;
    LampAnimation* m_BottomLeftLamp = nullptr;
    LampAnimation* m_BottomRightLamp = nullptr;
    ScheduleTask m_TopLampTask, m_BottomLampTask;
};

} // namespace tc::game
