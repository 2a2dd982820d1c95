/*
 * Records what a suspended coroutine waits for, so that RoutineRunner can judge when to resume it.
 * Each awaiter writes a RoutineWait into the promise. Awaiting another Routine runs that child
 * first and makes the parent wait only if the child suspends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

#include <exception>

namespace tc {
namespace {

void SetWait(Routine::Handle h, RoutineWait::Kind kind, double target) {
    auto& p = h.promise();
    p.wait = RoutineWait{};
    p.wait.kind = kind;
    p.wait.target = target;
    p.wait.suspendFrame = p.runner ? p.runner->GetClock().FrameCount() : 0;
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    // The exception ends here, so a parent awaiting this routine goes on as after a normal end.
    done = true;
}

bool Routine::await_suspend(Handle parent) {
    auto& p = parent.promise();
    auto& c = m_Handle.promise();
    // Set before the child runs, because its first wait reads the clock through the runner.
    c.runner = p.runner;
    c.parent = parent;
    // The child runs at once up to its first wait, as a nested call would.
    m_Handle.resume();
    // A child that ended without waiting costs no frame: false lets the parent continue at once.
    if (c.done)
        return false;
    p.child = m_Handle;
    SetWait(parent, RoutineWait::Kind::Child, 0);
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::NextFrame, 0);
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto* r = h.promise().runner;
    SetWait(h, RoutineWait::Kind::ScaledSeconds, (r ? r->GetClock().TimePrecise() : 0) + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    auto* r = h.promise().runner;
    SetWait(h, RoutineWait::Kind::RealSeconds, (r ? r->GetClock().RealtimePrecise() : 0) + seconds);
}

void Until::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Until, 0);
    // Must follow SetWait, which replaces the whole wait and with it the predicate.
    h.promise().wait.predicate = predicate;
}

} // namespace tc
