/*
 * Runs the two countdowns shared by the timed boosts, one for the offer and one for the running
 * boost. BeginDisplay and BeginBoost load the times, OnUpdate lowers them, and the setters report
 * each new value to a listener that derived boosts override. When a time runs out, OnUpdate calls
 * the matching Stop method.
 */
#include "game/economy/TimedBoost.h"

#include "game/data/DefaultConfig.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostLevel.h"
#include "game/economy/BoostManager.h"

namespace tc::game {

void TimedBoost::Init(BoostManager& boostManager) {
    SetIsBoostDone(true);
    SetIsDisplayDone(true);
    m_BoostManager = &boostManager;
}

bool TimedBoost::StepSavedSeconds(float& lastSaved, float remainSeconds) {
    // With 60 saved, 59.5 left changes nothing and 58.9 left lowers the saved value to 59. After a
    // long frame it lags behind and catches up by one second per call.
    if (lastSaved - remainSeconds < 1.f)
        return false;
    lastSaved -= 1.f;
    return true;
}

BoostButtonView* TimedBoost::Button(BoostId id) const {
    return m_BoostManager && m_BoostManager->HasLevel() ? m_BoostManager->Level().BoostButton(id) : nullptr;
}

void TimedBoost::ShowBoostTime(BoostButtonView* button, float remainSeconds, float duration) {
    if (!button)
        return;
    // A duration of 0 or less gives an empty bar instead of a division by zero.
    button->RefreshBoostTimer(duration > 0.f ? remainSeconds / duration : 0.f);
    button->RefreshBoostSeconds(remainSeconds);
}

void TimedBoost::ShowOfferTime(BoostId id, float remainSeconds) const {
    BoostButtonView* button = Button(id);
    if (!button)
        return;
    const float duration = m_BoostManager->Level().BoostConfig().BoostDisplayDuration;
    button->RefreshDisplayTimer(duration > 0.f ? remainSeconds / duration : 0.f);
}

void TimedBoost::SetDisplayRemainSeconds(float seconds) {
    m_DisplayRemainSeconds = seconds;
    OnDisplayRemainSecondsChangedListner(seconds);
}

void TimedBoost::SetBoostRemainSeconds(float seconds) {
    m_BoostRemainSeconds = seconds;
    OnBoostRemainSecondsChangedListner(seconds);
}

void TimedBoost::OnUpdate(float elapseSeconds, float) {
    if (EnableDisplatCountdown && m_DisplayRemainSeconds > 0.f) {
        // The listener sees the raw result, which can be below zero on the last frame; the reset
        // to 0 then notifies it a second time.
        SetDisplayRemainSeconds(m_DisplayRemainSeconds - elapseSeconds);
        if (m_DisplayRemainSeconds <= 0.f) {
            SetIsDisplayDone(true);
            SetDisplayRemainSeconds(0.f);
        } else {
            SetIsDisplayDone(false);
        }
        if (IsDisplayDone())
            StopDisplay();
    }
    if (EnableBoostCountdown && m_BoostRemainSeconds > 0.f) {
        SetBoostRemainSeconds(m_BoostRemainSeconds - elapseSeconds);
        if (m_BoostRemainSeconds <= 0.f) {
            SetIsBoostDone(true);
            SetBoostRemainSeconds(0.f);
        } else {
            SetIsBoostDone(false);
        }
        // The virtual getter is asked rather than the time, so an override can tie the end of the
        // boost to something else.
        if (IsBoostDone())
            StopBoost();
    }
}

void TimedBoost::BeginDisplay(float displayRemainSeconds) {
    SetDisplayRemainSeconds(displayRemainSeconds);
    SetIsDisplayDone(false);
}

void TimedBoost::BeginBoost(float boostRemainSeconds) {
    SetBoostRemainSeconds(boostRemainSeconds);
    SetIsDisplayDone(true);
    SetIsBoostDone(false);
    // With the offer time at 0, OnUpdate skips the offer branch, so StopDisplay is not called for
    // an offer that ends in a boost.
    if (EnableDisplatCountdown)
        SetDisplayRemainSeconds(0.f);
}

} // namespace tc::game
