#pragma once

#include "game/craft/ScheduleTask.h"

#include <deque>
#include <functional>
#include <optional>

namespace tc::game {

// A first-in first-out list of delayed actions ticked by frame time: each runs once the time
// accumulated since the previous action exceeds the delay it was queued with. At most one action
// runs per update, so a chain of zero delays still takes one frame per action.
class Schedule {
public:
    // Appends the task with the delay it has now; changing the task later leaves this entry alone.
    void QueueTask(const ScheduleTask& task);
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds);
    // Empties the queue and drops the entry being timed.
    void Reset();

    bool IsIdle() const { return !m_CurrentScheduleTask && m_ScheduleTaskQueue.empty(); }
    int QueuedCount() const {
        return static_cast<int>(m_ScheduleTaskQueue.size()) + (m_CurrentScheduleTask ? 1 : 0);
    }

private:
    struct Entry {
        std::function<void()> action;
        float delay = 0.f;
    };

    float m_ScheduleTimer = 0.f;
    std::deque<Entry> m_ScheduleTaskQueue;
    std::optional<Entry> m_CurrentScheduleTask;
};

} // namespace tc::game
