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
    if (!feller.NavAgent || !feller.NavAgent->ReachedEndOfPath() ||
        (feller.Animation && feller.Animation->IsMoving()))
        return;
    if (!feller.IsNearDestination()) {
        // The path ended short of the spot in front of the tree (crowded by its neighbours or by
        // other workers): step the rest of the way straight, or the worker would wait forever.
        if (feller.CurrentRunTargetType == RunTargetType::Tree && !feller.TunningPos)
            feller.SetFineTunningPosition(feller.NavAgent->destination);
        return;
    }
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

void RunState::OnExit(Feller&) {}

} // namespace tc::game
