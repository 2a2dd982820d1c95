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
    BoostLevel& level = m_BoostManager->Level();
    if (BoostButtonView* button = level.BoostButton(kId)) {
        button->ShowButton();
        button->RefreshDisplayTimer(displayRemainSeconds / level.BoostConfig().BoostDisplayDuration);
    }
}

void TimedBoostDoubleSpeed::OnDisplayRemainSecondsChangedListner(float remainSeconds) {
    if (!m_BoostManager)
        return;
    BoostLevel& level = m_BoostManager->Level();
    if (BoostButtonView* button = level.BoostButton(kId))
        button->RefreshDisplayTimer(remainSeconds / level.BoostConfig().BoostDisplayDuration);
}

void TimedBoostDoubleSpeed::StopDisplay() {
    if (BoostButtonView* button = m_BoostManager->Level().BoostButton(kId))
        button->HideButton();
}

void TimedBoostDoubleSpeed::BeginBoost(float boostRemainSeconds) {
    TimedBoost::BeginBoost(boostRemainSeconds);
    BoostLevel& level = m_BoostManager->Level();
    m_BoostManager->SpeedMultiplier = 2.f;
    level.UpdateCrowdSpeed(UpdateSpeedType::TimedBoostStart);
    // Saved at once, so a game closed in the boost's first second keeps it.
    m_LastRemainSeconds = boostRemainSeconds;
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(boostRemainSeconds);
    if (BoostButtonView* button = level.BoostButton(kId)) {
        if (!button->IsVisible())
            button->ShowButton();
        button->SetClickState(false);
        button->SetButtonState(false);
        button->RefreshBoostTimer(boostRemainSeconds / level.BoostConfig().DoubleSpeedBoostDuration);
        button->RefreshBoostSeconds(boostRemainSeconds);
    }
}

void TimedBoostDoubleSpeed::OnBoostRemainSecondsChangedListner(float remainSeconds) {
    if (!m_BoostManager || !StepSavedSeconds(m_LastRemainSeconds, remainSeconds))
        return;
    BoostLevel& level = m_BoostManager->Level();
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(m_LastRemainSeconds);
    if (BoostButtonView* button = level.BoostButton(kId)) {
        button->RefreshBoostTimer(m_LastRemainSeconds / level.BoostConfig().DoubleSpeedBoostDuration);
        button->RefreshBoostSeconds(m_LastRemainSeconds);
    }
}

void TimedBoostDoubleSpeed::StopBoost() {
    BoostLevel& level = m_BoostManager->Level();
    m_BoostManager->SpeedMultiplier = 1.f;
    level.UpdateCrowdSpeed(UpdateSpeedType::TimedBoostEnd);
    m_LastRemainSeconds = 0.f;
    level.BoostPlayerData().SetDoubleSpeedRemainSeconds(0.f);
    if (BoostButtonView* button = level.BoostButton(kId))
        button->HideButton();
}

} // namespace tc::game
