#pragma once

#include "game/economy/BoostId.h"

namespace tc::game {

class BoostButtonView;
class BoostManager;

// One timed boost: an offer time that counts down while the boost is on offer and a boost time
// that counts down while it runs. Setting either time through its property tells the matching
// listener; the three boosts override what happens at each step.
class TimedBoost {
public:
    virtual ~TimedBoost() = default;

    // No offer is showing.
    virtual bool IsDisplayDone() const { return m_IsDisplayDone; }
    virtual void SetIsDisplayDone(bool done) { m_IsDisplayDone = done; }
    // The boost is not running.
    virtual bool IsBoostDone() const { return m_IsBoostDone; }
    virtual void SetIsBoostDone(bool done) { m_IsBoostDone = done; }

    // Nothing running, nothing offered; keeps the owner.
    virtual void Init(BoostManager& boostManager);
    // Counts the offer and then the boost down by the frame time.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    virtual void BeginDisplay(float displayRemainSeconds);
    virtual void StopDisplay() {}
    virtual void OnDisplayRemainSecondsChangedListner(float) {}
    // Starts the boost for this long and ends any offer of it.
    virtual void BeginBoost(float boostRemainSeconds);
    virtual void StopBoost() {}
    virtual void OnBoostRemainSecondsChangedListner(float) {}

    float DisplayRemainSeconds() const { return m_DisplayRemainSeconds; }
    void SetDisplayRemainSeconds(float seconds);
    float BoostRemainSeconds() const { return m_BoostRemainSeconds; }
    void SetBoostRemainSeconds(float seconds);

    bool EnableBoostCountdown = false;
    bool EnableDisplatCountdown = false;

protected:
    // The saved seconds follow the countdown in whole-second steps, one step per call: lowers
    // lastSaved by one when the countdown is a second or more below it, and says whether it did.
    static bool StepSavedSeconds(float& lastSaved, float remainSeconds);
    // The boost's button on the main menu, or nullptr.
    BoostButtonView* Button(BoostId id) const;
    // The button's bar, clock and seconds for this much left of a boost of this length.
    static void ShowBoostTime(BoostButtonView* button, float remainSeconds, float duration);
    // The button's offer ring for this much left of an offer.
    void ShowOfferTime(BoostId id, float remainSeconds) const;

    BoostManager* m_BoostManager = nullptr;

private:
    float m_DisplayRemainSeconds = 0.f;
    float m_BoostRemainSeconds = 0.f;
    bool m_IsDisplayDone = true;
    bool m_IsBoostDone = true;
};

} // namespace tc::game
