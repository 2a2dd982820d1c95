#include "game/workers/RunState.h"

#include "engine/nav/NavAgent.h"
#include "game/workers/BossFightState.h"
#include "game/workers/CelebrateState.h"
#include "game/workers/CollectState.h"
#include "game/workers/Feller.h"
#include "game/workers/GoHomeState.h"

namespace tc::game {

void RunState::OnEnter(Feller&) {}

void RunState::OnUpdate(Feller& feller, float, float) {
    if (feller.CurrentRunTargetType == RunTargetType::None ||
        (feller.Animation && feller.Animation->IsMoving()))
        return;
    // A truck's home point lies on its road, which the walkable ground leaves out: the last
    // step into the truck is taken standing, as in the go-home state.
    if (!feller.ReachDestination(feller.CurrentRunTargetType == RunTargetType::BackToHome))
        return;
    switch (feller.CurrentRunTargetType) {
    case RunTargetType::Tree:
        feller.SetFellerState<CollectState>();
        break;
    case RunTargetType::BossTree:
        feller.SetFellerState<BossFightState>();
        break;
    case RunTargetType::Celebrate:
        feller.SetFellerState<CelebrateState>();
        break;
    case RunTargetType::BackToHome:
        feller.SetFellerState<GoHomeState>();
        break;
    case RunTargetType::None:
        break;
    }
}

void RunState::OnExit(Feller& feller) {
    if (feller.NavAgent)
        feller.NavAgent->canMove = true;
}

} // namespace tc::game
