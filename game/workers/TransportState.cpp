/*
 * Brings a worker to its truck, then waits there until the truck can take the wood. OnUpdate has
 * two phases split by m_IsReachedTarget: walking, in which a changed truck restarts the approach,
 * and standing, in which unloading is tried on each update. After unloading the worker goes idle,
 * and a squad member is also sent home and taken off the remaining count.
 */
#include "game/workers/TransportState.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/Transform.h"
#include "game/save/PlayerData.h"
#include "game/trucks/Truck.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/IdleState.h"

#include <glm/gtc/quaternion.hpp>

namespace tc::game {

void TransportState::OnEnter(Feller& feller) {
    if (feller.Animation)
        feller.Animation->SetCarriedWood(true);
    m_IsReachedTarget = false;
    feller.RefreshLoadPoint();
}

void TransportState::OnUpdate(Feller& feller, float, float) {
    if (!m_IsReachedTarget) {
        if (feller.ShouldRefreshTargetTruck) {
            feller.ShouldRefreshTargetTruck = false;
            // A step towards the old truck's place ends here.
            feller.StopFineTunning();
            feller.RefreshLoadPoint();
            if (feller.NavAgent)
                feller.NavAgent->canMove = true;
        }
        if (!feller.ReachDestination(false))
            return;
        m_IsReachedTarget = true;
        feller.NavAgent->canMove = false;
        Truck* truck = feller.CurrentTruck.Get();
        // Only z decides the facing: 0 degrees for a truck at greater z, 180 otherwise, also when
        // there is no truck.
        bool truckAhead = truck && truck->GetTransform().Position().z > feller.Transform->Position().z;
        feller.Transform->SetRotation(
            glm::angleAxis(glm::radians(truckAhead ? 0.f : 180.f), glm::vec3(0, 1, 0)));
    }
    Truck* truck = feller.CurrentTruck.Get();
    if ((feller.Animation && feller.Animation->IsMoving()) || !truck || !truck->CanLoadWood())
        return;
    feller.UnloadWood();
    feller.StartFromTruck = true;
    feller.SetFellerState<IdleState>();
    if (feller.IsSquadMember) {
        feller.forceGoHome = true;
        // The check for a count above zero keeps it from going negative.
        PlayerData* player = feller.CrowdManager() ? feller.CrowdManager()->GetPlayerData() : nullptr;
        if (player && player->RemainSquadCount() > 0)
            player->SetRemainSquadCount(player->RemainSquadCount() - 1);
    }
}

void TransportState::OnExit(Feller& feller) {
    if (feller.Animation)
        feller.Animation->SetCarriedWood(false);
    // Arrival stopped the agent, so it is released here for the next state.
    if (feller.NavAgent)
        feller.NavAgent->canMove = true;
}

} // namespace tc::game
