#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tc {

class RoutineRunner;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double target = 0;             // clock value to reach for the timed waits
    std::int64_t suspendFrame = 0; // a wait never ends in the frame it began
    std::function<bool()> predicate;
};

// A routine: a C++20 coroutine stepped once per frame by a RoutineRunner, written as
//   Routine Blink() { co_await Seconds(1); ... co_await NextFrame(); }
// It starts when handed to RoutineRunner::Start (or Component::StartRoutine) and is stopped with
// its owner. `co_await OtherRoutine()` runs a nested routine to its end.
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().done = true; }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.promise().done; }
    // Hands the coroutine over to its runner.
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time.
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of real time, ignoring the time scale.
struct RealSeconds {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is checked once per frame, starting with the next one.
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace tc
