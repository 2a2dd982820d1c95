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
    BoostLevel& level = m_BoostManager->Level();
    if (BoostButtonView* button = level.BoostButton(kId)) {
        button->ShowButton();
        button->SetContent(TextFormat::Format("Workers+{0}", level.SquadSize()));
        button->RefreshDisplayTimer(displayRemainSeconds / level.BoostConfig().BoostDisplayDuration);
    }
}

void TimedBoostSquad::OnDisplayRemainSecondsChangedListner(float remainSeconds) {
    if (!m_BoostManager)
        return;
    BoostLevel& level = m_BoostManager->Level();
    if (BoostButtonView* button = level.BoostButton(kId))
        button->RefreshDisplayTimer(remainSeconds / level.BoostConfig().BoostDisplayDuration);
}

void TimedBoostSquad::StopDisplay() {
    if (BoostButtonView* button = m_BoostManager->Level().BoostButton(kId))
        button->HideButton();
}

void TimedBoostSquad::BeginBoost(float boostRemainSeconds) {
    TimedBoost::BeginBoost(boostRemainSeconds);
    BoostLevel& level = m_BoostManager->Level();
    level.SpawnSquad();
    if (BoostButtonView* button = level.BoostButton(kId); button && button->IsVisible())
        button->HideButton();
}

} // namespace tc::game
