/*
 * Doubles the speed multiplier for a limited time and has the crowd recompute its speeds at both
 * ends. An offer shows the button with its ring; if it runs out, StopDisplay hides the button, and
 * if the boost begins, the button stays and shows the boost time until StopBoost. The remaining
 * seconds are saved at the start, in whole-second steps and at the end.
 */
#include "game/economy/TimedBoostDoubleSpeed.h"

#include "game/data/DefaultConfig.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostLevel.h"
#include "game/economy/BoostManager.h"
#include "game/save/PlayerData.h"

namespace tc::game {

namespace {
constexpr BoostId kId = BoostId::TimedBoostDoubleSpeed;
}

void TimedBoostDoubleSpeed::Init(BoostManager& boostManager) {
    TimedBoost::Init(boostManager);
    EnableBoostCountdown = true;
    EnableDisplatCountdown = true;
}

void TimedBoostDoubleSpeed::BeginDisplay(float displayRemainSeconds) {
    TimedBoost::BeginDisplay(displayRemainSeconds);
    if (BoostButtonView* button = Button(kId))
        button->ShowButton();
    // The base call has already drawn the ring once through the listener; this draws it again now
    // that the button is shown.
    ShowOfferTime(kId, displayRemainSeconds);
}

void TimedBoostDoubleSpeed::OnDisplayRemainSecondsChangedListner(float remainSeconds) {
    ShowOfferTime(kId, remainSeconds);
}

void TimedBoostDoubleSpeed::StopDisplay() {
    if (BoostButtonView* button = Button(kId))
        button->HideButton();
}

void TimedBoostDoubleSpeed::BeginBoost(float boostRemainSeconds) {
    // The base call sets the offer time to 0, which empties the ring through the listener but
    // leaves the button visible, since StopDisplay is not run.
    TimedBoost::BeginBoost(boostRemainSeconds);
    BoostLevel& level = m_BoostManager->Level();
    // Set before the crowd update, so that a recompute reading the multiplier finds the new value.
    // StopBoost keeps the same order.
    m_BoostManager->SpeedMultiplier = 2.f;
    level.UpdateCrowdSpeed(UpdateSpeedType::TimedBoostStart);
    // Saved at once, so a game closed in the boost's first second keeps it.
    m_LastRemainSeconds = boostRemainSeconds;
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(boostRemainSeconds);
    if (BoostButtonView* button = Button(kId)) {
        // A boost can begin with no offer on screen, and then its button has to be brought up
        // first.
        if (!button->IsVisible())
            button->ShowButton();
        button->SetClickState(false);
        button->SetButtonState(false);
        ShowBoostTime(button, boostRemainSeconds, level.BoostConfig().DoubleSpeedBoostDuration);
    }
}

void TimedBoostDoubleSpeed::OnBoostRemainSecondsChangedListner(float remainSeconds) {
    if (!m_BoostManager || !StepSavedSeconds(m_LastRemainSeconds, remainSeconds))
        return;
    BoostLevel& level = m_BoostManager->Level();
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(m_LastRemainSeconds);
    ShowBoostTime(Button(kId), m_LastRemainSeconds, level.BoostConfig().DoubleSpeedBoostDuration);
}

void TimedBoostDoubleSpeed::StopBoost() {
    BoostLevel& level = m_BoostManager->Level();
    m_BoostManager->SpeedMultiplier = 1.f;
    level.UpdateCrowdSpeed(UpdateSpeedType::TimedBoostEnd);
    // Clears any fraction the whole-second steps left over, so the stored time ends at exactly 0.
    m_LastRemainSeconds = 0.f;
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(0.f);
    if (BoostButtonView* button = Button(kId))
        button->HideButton();
}

} // namespace tc::game
