/*
 * Doubles the coin reward multiplier while the boost runs and sets it back to 1 when it stops.
 * Beginning and stopping write the remaining seconds to the player data directly; in between, the
 * listener writes them in whole-second steps and redraws the button from the same value.
 */
#include "game/economy/TimedBoostDoubleCoin.h"

#include "game/data/DefaultConfig.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostLevel.h"
#include "game/economy/BoostManager.h"
#include "game/save/PlayerData.h"

namespace tc::game {

namespace {
constexpr BoostId kId = BoostId::TimedBoostDoubleCoin;
}

void TimedBoostDoubleCoin::Init(BoostManager& boostManager) {
    TimedBoost::Init(boostManager);
    EnableBoostCountdown = true;
    // With the offer countdown off, the base neither counts an offer down nor clears its time when
    // a boost begins.
    EnableDisplatCountdown = false;
}

void TimedBoostDoubleCoin::BeginBoost(float boostRemainSeconds) {
    // The base call already triggers the listener, while m_LastBoostRemainSeconds still holds its
    // old value. Whatever that does to the saved seconds is overwritten below.
    TimedBoost::BeginBoost(boostRemainSeconds);
    BoostLevel& level = m_BoostManager->Level();
    level.SetTruckDoubleCoinEffectState(true);
    m_BoostManager->CoinRewardMultiplier = 2.f;
    // Saved at once, so a game closed in the boost's first second keeps it.
    m_LastBoostRemainSeconds = boostRemainSeconds;
    level.BoostPlayerData().SetDoubleCoinRemainSeconds(boostRemainSeconds);
    if (BoostButtonView* button = Button(kId)) {
        button->SetClickState(false);
        button->SetButtonState(false);
        ShowBoostTime(button, boostRemainSeconds, level.BoostConfig().DoubleCoinBoostDuration);
    }
}

void TimedBoostDoubleCoin::OnBoostRemainSecondsChangedListner(float remainSeconds) {
    // The step test comes last because it changes the saved value. When it returns false, neither
    // the player data nor the button is touched, which keeps both to about one update per second.
    if (!m_BoostManager || !StepSavedSeconds(m_LastBoostRemainSeconds, remainSeconds))
        return;
    BoostLevel& level = m_BoostManager->Level();
    level.BoostPlayerData().SetDoubleCoinRemainSeconds(m_LastBoostRemainSeconds);
    ShowBoostTime(Button(kId), m_LastBoostRemainSeconds, level.BoostConfig().DoubleCoinBoostDuration);
}

void TimedBoostDoubleCoin::StopBoost() {
    BoostLevel& level = m_BoostManager->Level();
    level.SetTruckDoubleCoinEffectState(false);
    m_BoostManager->CoinRewardMultiplier = 1.f;
    // A boost that ended leaves nothing to resume, whatever fraction the steps left over.
    m_LastBoostRemainSeconds = 0.f;
    level.BoostPlayerData().SetDoubleCoinRemainSeconds(0.f);
    if (BoostButtonView* button = Button(kId))
        button->TransitionToVideoState();
}

} // namespace tc::game
