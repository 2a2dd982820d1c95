/*
 * Moves entries from the queue into a single current slot, where one timer measures each of them
 * in turn. An entry picked up by OnUpdate is timed from that same frame.
 */
#include "game/craft/Schedule.h"

namespace tc::game {

void Schedule::QueueTask(const ScheduleTask& task) {
    m_ScheduleTaskQueue.push_back({task.workItem, task.duration});
}

void Schedule::OnUpdate(float elapsedSeconds, float /*realElapsedSeconds*/) {
    if (!m_CurrentScheduleTask) {
        if (m_ScheduleTaskQueue.empty())
            return;
        m_CurrentScheduleTask = std::move(m_ScheduleTaskQueue.front());
        m_ScheduleTaskQueue.pop_front();
    }
    m_ScheduleTimer += elapsedSeconds;
    // The delay must be exceeded, not just reached: with a delay of 0.5 and frames of 0.2 the
    // timer goes 0.2, 0.4, 0.6, so the action runs on the third frame and the surplus 0.1 is
    // dropped.
    if (m_ScheduleTimer <= m_CurrentScheduleTask->delay)
        return;
    m_ScheduleTimer = 0.f;
    // The action may reset or refill this schedule, so the entry leaves before it runs.
    std::function<void()> action = std::move(m_CurrentScheduleTask->action);
    m_CurrentScheduleTask.reset();
    if (!m_ScheduleTaskQueue.empty()) {
        m_CurrentScheduleTask = std::move(m_ScheduleTaskQueue.front());
        m_ScheduleTaskQueue.pop_front();
    }
    if (action)
        action();
}

void Schedule::Reset() {
    m_ScheduleTaskQueue.clear();
    m_CurrentScheduleTask.reset();
    m_ScheduleTimer = 0.f;
}

} // namespace tc::game
