#pragma once

#include <functional>
#include <utility>

namespace tc::game {

// One action of a Schedule and the delay it waits before it runs.
struct ScheduleTask {
    ScheduleTask() = default;
    ScheduleTask(std::function<void()> action, float delay) : workItem(std::move(action)), duration(delay) {}

    // May be empty: the entry then only waits.
    std::function<void()> workItem;
    // Seconds of frame time after the previous action.
    float duration = 0.f;
};

} // namespace tc::game
