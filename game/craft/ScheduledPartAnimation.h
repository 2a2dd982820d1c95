#pragma once

#include "game/craft/AreaPartAnimation.h"
#include "game/craft/Schedule.h"

#include <initializer_list>

namespace tc::game {

// A part that starts its sub-parts one after another on a Schedule of its own, ticked by the
// scaled frame time from Play until it is posed.
class ScheduledPartAnimation : public AreaPartAnimation {
protected:
    // Starts the schedule afresh with these tasks, in order.
    void StartSchedule(std::initializer_list<const ScheduleTask*> tasks);
    // Drops whatever is still to start.
    void StopSchedule();
    void Update() override;

private:
    Schedule m_Schedule;
    bool m_EnableSchedule = false;
};

} // namespace tc::game
