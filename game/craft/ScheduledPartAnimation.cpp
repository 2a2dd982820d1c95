/*
 * Gates a private Schedule with a flag: StartSchedule empties, refills and enables it, Update
 * ticks it while enabled, and StopSchedule empties it and ends the ticking.
 */
#include "game/craft/ScheduledPartAnimation.h"

namespace tc::game {

void ScheduledPartAnimation::StartSchedule(std::initializer_list<const ScheduleTask*> tasks) {
    m_Schedule.Reset();
    for (const ScheduleTask* task : tasks)
        m_Schedule.QueueTask(*task);
    m_EnableSchedule = true;
}

void ScheduledPartAnimation::StopSchedule() {
    m_Schedule.Reset();
    m_EnableSchedule = false;
}

void ScheduledPartAnimation::Update() {
    if (m_EnableSchedule)
        m_Schedule.OnUpdate(FrameTime(), FrameTime());
}

} // namespace tc::game
