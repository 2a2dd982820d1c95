/*
 * Takes a worker through its last step into the truck: it turns, waits until the truck stands
 * still, steps forward and disappears. The flags carry this sequence across updates, and the nav
 * agent stays off from entry to exit.
 */
#include "game/workers/GoHomeState.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/trucks/Truck.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"

#include <glm/gtc/quaternion.hpp>

namespace tc::game {

void GoHomeState::OnEnter(Feller& feller) {
    if (feller.NavAgent)
        feller.NavAgent->canMove = false;
    feller.Transform->SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    m_StartMove = false;
}

void GoHomeState::OnUpdate(Feller& feller, float, float) {
    if (!m_StartMove) {
        Truck* home = feller.HomeTruck.Get();
        if (home && home->IsMoving())
            return;
        // The target lies 1.5 units towards negative z from where the worker stands: from z = 10
        // it goes to 8.5.
        feller.SetFineTunningPosition(feller.Transform->Position() + glm::vec3(0.f, 0.f, -1.5f));
        m_IsArrival = false;
        m_StartMove = m_CheckMove = true;
    }
    // An empty TunningPos counts as the step being finished. The arrival flag lets the block run
    // once, so the worker is taken off the active count a single time.
    if (!feller.TunningPos && !m_IsArrival) {
        m_IsArrival = true;
        if (SceneObject* object = feller.Object())
            object->SetActive(false);
        if (FellerCrowdManager* crowd = feller.CrowdManager())
            crowd->ReduceActiveFellerCount();
    }
}

void GoHomeState::OnExit(Feller& feller) {
    if (feller.NavAgent)
        feller.NavAgent->canMove = true;
}

} // namespace tc::game
