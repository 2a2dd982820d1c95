/*
 * Chooses a worker's next goal on each idle update. The branches are tried in order of priority,
 * and the first that applies switches the state: an order to go home beats a free tree, a tree
 * beats delivering carried wood, and the boss comes last before going home.
 */
#include "game/workers/IdleState.h"

#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/RunState.h"
#include "game/workers/TransportState.h"
#include "game/workers/WorkerLevel.h"

namespace tc::game {

void IdleState::OnEnter(Feller& feller) {
    feller.CurrentRunTargetType = RunTargetType::None;
}

void IdleState::OnUpdate(Feller& feller, float, float) {
    if (feller.forceGoHome) {
        GoHome(feller);
        // Clears the order once it is obeyed, or the next idle update would send the worker home
        // again.
        feller.forceGoHome = false;
    } else if (feller.SearchForAvailableTree()) {
        feller.CurrentRunTargetType = RunTargetType::Tree;
        feller.SetFellerState<RunState>();
    } else if (feller.HasWoodCarried()) {
        feller.SetFellerState<TransportState>();
    } else if (feller.GameManager && feller.GameManager->IsBossLevel() && feller.TryToGoFightBoss()) {
        feller.CanFightBoss = true;
        feller.CurrentRunTargetType = RunTargetType::BossTree;
        feller.SetFellerState<RunState>();
    } else {
        GoHome(feller);
    }
}

void IdleState::OnExit(Feller&) {}

// Lowers the working count at the start of the walk; the active count falls later, when
// GoHomeState sees the worker arrive. The position relative to the boss is the fallback when no
// truck home is found.
void IdleState::GoHome(Feller& feller) {
    if (FellerCrowdManager* crowd = feller.CrowdManager())
        crowd->ReduceWokingFellerCount();
    if (!feller.GoToNearestTruckHome())
        feller.GoHomeRelativeToBoss();
    feller.SetFellerState<RunState>();
    // May follow the state switch because RunState reads the target in its updates, not on entry.
    feller.CurrentRunTargetType = RunTargetType::BackToHome;
}

} // namespace tc::game
