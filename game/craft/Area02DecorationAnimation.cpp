/*
 * Raises two sculptures directly and lights four lamps in two scheduled pairs. Load fills path
 * arrays, Init turns them into named pointers and task actions, and Play or Pose then work on
 * those pointers. Pointers that are null because a part was not found are skipped one by one, so
 * the rest of the decoration still animates.
 */
#include "game/craft/Area02DecorationAnimation.h"

#include "game/craft/AreaAnimationUtility.h"
#include "game/craft/LampAnimation.h"
#include "game/craft/SculptureAnimation.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void Area02DecorationAnimation::Load(const PrefabFields& fields) {
    ScheduledPartAnimation::Load(fields);
    // The order of both lists is tied to Init, which reads the paths back by index: lamp path 2,
    // for example, is the bottom left one. Reordering a list here without Init would swap parts.
    const char* sculptures[] = {"m_LeftSculpture", "m_RightSculpture"};
    const char* lamps[] = {"m_TopLeftLamp", "m_TopRightLamp", "m_BottomLeftLamp", "m_BottomRightLamp"};
    for (std::size_t i = 0; i < m_SculpturePaths.size(); ++i)
        m_SculpturePaths[i] = fields.Value(sculptures[i], m_SculpturePaths[i]);
    for (std::size_t i = 0; i < m_LampPaths.size(); ++i)
        m_LampPaths[i] = fields.Value(lamps[i], m_LampPaths[i]);
}

void Area02DecorationAnimation::Init() {
    using U = AreaAnimationUtility;
    m_LeftSculpture = U::FindPart<SculptureAnimation>(*this, m_SculpturePaths[0]);
    m_RightSculpture = U::FindPart<SculptureAnimation>(*this, m_SculpturePaths[1]);
    m_TopLeftLamp = U::FindPart<LampAnimation>(*this, m_LampPaths[0]);
    m_TopRightLamp = U::FindPart<LampAnimation>(*this, m_LampPaths[1]);
    m_BottomLeftLamp = U::FindPart<LampAnimation>(*this, m_LampPaths[2]);
    m_BottomRightLamp = U::FindPart<LampAnimation>(*this, m_LampPaths[3]);
    // The closure copies both pointers when it is made, so the tasks have to be built after the
    // lamps are found.
    auto playPair = [](LampAnimation* a, LampAnimation* b) {
        return [a, b] {
            for (LampAnimation* lamp : {a, b})
                if (lamp)
                    lamp->Play();
        };
    };
    // Both pairs use the same delay because the second wait counts from the first: top lamps at
    // 0.5 s, bottom lamps at 1 s.
    m_TopLampTask = ScheduleTask(playPair(m_TopLeftLamp, m_TopRightLamp), LampDelay);
    m_BottomLampTask = ScheduleTask(playPair(m_BottomLeftLamp, m_BottomRightLamp), LampDelay);
    for (SculptureAnimation* s : {m_LeftSculpture, m_RightSculpture})
        if (s)
            s->Init();
    for (LampAnimation* lamp : {m_TopLeftLamp, m_TopRightLamp, m_BottomLeftLamp, m_BottomRightLamp})
        if (lamp)
            lamp->Init();
}

void Area02DecorationAnimation::Play() {
    for (SculptureAnimation* s : {m_LeftSculpture, m_RightSculpture})
        if (s)
            s->Play();
    StartSchedule({&m_TopLampTask, &m_BottomLampTask});
}

void Area02DecorationAnimation::Pose(bool toStart) {
    // Stopped first, so that no waiting lamp pair starts playing after the part has been posed.
    StopSchedule();
    for (SculptureAnimation* s : {m_LeftSculpture, m_RightSculpture})
        if (s)
            toStart ? s->ResetToStart() : s->ResetToEnd();
    for (LampAnimation* lamp : {m_TopLeftLamp, m_TopRightLamp, m_BottomLeftLamp, m_BottomRightLamp})
        if (lamp)
            toStart ? lamp->ResetToStart() : lamp->ResetToEnd();
}

void Area02DecorationAnimation::ResetToStart() {
    Pose(true);
}

void Area02DecorationAnimation::ResetToEnd() {
    Pose(false);
}

} // namespace tc::game
