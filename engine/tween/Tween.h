#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tc {

class EaseCurve;
class TweenManager;

enum class LoopType {
    Restart,    // every loop runs from the start value again
    Incremental // every loop continues from where the last one ended
};

// A handle on one running tween, returned by the TweenManager's tween calls. Setters chain and do
// nothing once the tween has ended (completed, killed or died with its target), so a handle can be
// kept and used safely at any time, even after the manager is gone.
class Tween {
public:
    Tween() = default;

    // Ease of the progress (default: the manager's default ease, out-quad).
    Tween& SetEase(Ease ease);
    // Follows an authored curve instead of a formula.
    Tween& SetEase(std::shared_ptr<const EaseCurve> curve);
    // Seconds before the tween starts; its start value is read when it starts.
    Tween& SetDelay(float seconds);
    // Number of loops (-1 = forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock (ignores slow motion and time scale).
    Tween& SetRealTime(bool realTime = true);
    // Runs once when the tween starts, after its delay.
    Tween& OnStart(std::function<void()> callback);
    // Runs once when the tween reaches its end or is completed; never when it is killed.
    Tween& OnComplete(std::function<void()> callback);

    // Jumps to the end state and runs the completion (a tween looping forever ends its current loop).
    void Complete();
    // Stops the tween where it is; with complete, jumps to the end first.
    void Kill(bool complete = false);
    // Still running or waiting for its delay.
    bool IsActive() const;
    // Started (its delay has passed) and not ended.
    bool IsPlaying() const;
    // Seconds into the current loop.
    float Elapsed() const;
    // Loops finished so far.
    int CompletedLoops() const;

private:
    friend class TweenManager;
    Tween(std::weak_ptr<TweenManager*> manager, std::uint32_t index, std::uint32_t generation)
        : m_Manager(std::move(manager)), m_Index(index), m_Generation(generation) {}
    TweenManager* Manager() const;

    std::weak_ptr<TweenManager*> m_Manager;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

} // namespace tc
