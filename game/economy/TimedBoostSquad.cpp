/*
 * Offers a squad of extra workers and sends it out when the boost begins. The offer follows the
 * base countdown, but the end of the boost is read from the squad count in the player data, not
 * from the base flag or the clock.
 */
#include "game/economy/TimedBoostSquad.h"

#include "engine/ui/TextFormat.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostLevel.h"
#include "game/economy/BoostManager.h"
#include "game/save/PlayerData.h"

namespace tc::game {

namespace {
constexpr BoostId kId = BoostId::BoostSquad;
}

bool TimedBoostSquad::IsBoostDone() const {
    // Without an owner or a level there is no count to read, and the boost counts as done. The
    // order of the tests keeps Level() from being called too early.
    return !m_BoostManager || !m_BoostManager->HasLevel() ||
           m_BoostManager->Level().BoostPlayerData().RemainSquadCount() == 0;
}

void TimedBoostSquad::Init(BoostManager& boostManager) {
    TimedBoost::Init(boostManager);
    EnableBoostCountdown = true;
    EnableDisplatCountdown = true;
}

void TimedBoostSquad::BeginDisplay(float displayRemainSeconds) {
    TimedBoost::BeginDisplay(displayRemainSeconds);
    if (BoostButtonView* button = Button(kId)) {
        button->ShowButton();
        // A squad size of 5 reads "Workers+5".
        button->SetContent(TextFormat::Format("Workers+{0}", m_BoostManager->Level().SquadSize()));
    }
    ShowOfferTime(kId, displayRemainSeconds);
}

void TimedBoostSquad::OnDisplayRemainSecondsChangedListner(float remainSeconds) {
    ShowOfferTime(kId, remainSeconds);
}

void TimedBoostSquad::StopDisplay() {
    if (BoostButtonView* button = Button(kId))
        button->HideButton();
}

void TimedBoostSquad::BeginBoost(float boostRemainSeconds) {
    TimedBoost::BeginBoost(boostRemainSeconds);
    m_BoostManager->Level().SpawnSquad();
    // The button goes at once, since this boost shows no running time on it.
    if (BoostButtonView* button = Button(kId); button && button->IsVisible())
        button->HideButton();
}

} // namespace tc::game
