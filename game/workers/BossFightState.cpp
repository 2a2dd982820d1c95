/*
 * Keeps a worker at its boss spot, turned to the boss and chopping, until the boss is dead, then
 * moves it on to a short walk or straight to the celebration.
 */
#include "game/workers/BossFightState.h"

#include "engine/nav/NavAgent.h"
#include "game/workers/CelebrateState.h"
#include "game/workers/Feller.h"
#include "game/workers/RunState.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace tc::game {

void BossFightState::OnEnter(Feller& feller) {
    glm::vec3 forward = feller.FaceBoss() * glm::vec3(0.f, 0.f, 1.f);
    feller.SetFineTunningRotation(glm::degrees(std::atan2(forward.x, forward.z)), 10.f);
    if (feller.NavAgent)
        feller.NavAgent->canMove = false;
    m_IsAttacking = false;
}

void BossFightState::OnUpdate(Feller& feller, float, float) {
    if (!m_IsAttacking) {
        m_IsAttacking = true;
        if (feller.CanFightBoss && feller.Animation) {
            feller.Animation->SetLockMovement(true);
            feller.Animation->Chop();
        }
    }
    if (!feller.IsBossDead())
        return;
    // A turn still running would pull the worker back towards the boss after GoToCelebrate has set
    // its new rotation.
    feller.StopFineTunning();
    if (feller.Animation) {
        feller.Animation->SetLockMovement(false);
        feller.Animation->ResetAction();
    }
    feller.CurrentRunTargetType = RunTargetType::Celebrate;
    // Either switch runs OnExit first, which lets the agent move again before RunState starts.
    if (feller.GoToCelebrate())
        feller.SetFellerState<RunState>();
    else
        feller.SetFellerState<CelebrateState>();
}

void BossFightState::OnExit(Feller& feller) {
    if (feller.NavAgent)
        feller.NavAgent->canMove = true;
}

} // namespace tc::game
