/*
 * Takes a worker from chopping its target tree to carrying the log. Entry starts the swing and
 * stops the agent; damage comes through the worker's hit callback, not from here. Updates then go
 * through steps kept in flags: move onto the log, turn across it, play the pick clip, take the
 * log, and leave for transport or idle.
 */
#include "game/workers/CollectState.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/forest/TreeHandle.h"
#include "game/workers/Feller.h"
#include "game/workers/IdleState.h"
#include "game/workers/TransportState.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace tc::game {

namespace {

// Fine-tuning turn while working, degrees per frame.
constexpr float kWorkTurnSpeed = 10.f;

// Yaw 0 faces +Z and yaw 90 faces +X, hence x before z in atan2.
float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float YawOf(const glm::quat& rotation) {
    return YawOf(rotation * glm::vec3(0.f, 0.f, 1.f));
}

} // namespace

void CollectState::OnEnter(Feller& feller) {
    if (feller.Animation) {
        feller.Animation->SetLockMovement(true);
        feller.Animation->Chop();
    }
    feller.SetFineTunningRotation(YawOf(feller.FaceTargetTree()), kWorkTurnSpeed);
    if (feller.NavAgent)
        feller.NavAgent->canMove = false;
    m_IsPicked = false;
    m_IsPicking = false;
}

void CollectState::OnUpdate(Feller& feller, float elapseSeconds, float) {
    const TreeHandle& tree = feller.TargetTree;
    if (!tree.IsSet()) {
        // With this off, the next tree search starts from the worker's own position rather than
        // along the Z axis.
        feller.StartFromTruck = false;
        feller.SetFellerState<IdleState>();
        return;
    }
    if (tree.IsVideoTree()) {
        if (tree.IsDead()) {
            feller.StartFromTruck = false;
            feller.SetFellerState<IdleState>();
        }
        return;
    }

    if (!m_IsNearWood && tree.IsReadyToPick()) {
        if (feller.Animation) {
            feller.Animation->SetLockMovement(false);
            feller.Animation->ResetAction();
        }
        SceneObject* wood = tree.Wood();
        if (!m_CheckFineTunning && wood) {
            glm::vec3 delta = wood->GetTransform().Position() - feller.Transform->Position();
            delta.y = 0.f;
            glm::vec3 dir =
                glm::dot(delta, delta) > 1e-12f ? glm::normalize(delta) : feller.Transform->Forward();
            feller.SetFineTunningRotation(YawOf(dir), kWorkTurnSpeed);
            // Stops 0.1 short of the log along the approach. The height comes from the log, since
            // dir is flat.
            feller.SetFineTunningPosition(wood->GetTransform().Position() - dir * 0.1f);
            m_CheckFineTunning = true;
        }
        // Feller::StepFineTunning clears both flags after this state's update, so a newly set goal
        // is seen as reached on a later update at the earliest.
        if (!feller.TunningPos && !feller.TunningRot) {
            m_IsNearWood = true;
            m_CheckFineTunning = false;
        }
    }

    if (!m_IsPicking) {
        if (!m_IsNearWood)
            return;
        if (!m_CheckFineTunning) {
            SceneObject* wood = tree.Wood();
            glm::vec3 logForward = wood ? wood->GetTransform().Forward() : glm::vec3(0.f, 0.f, 1.f);
            glm::vec3 side = glm::cross(logForward, glm::vec3(0.f, 1.f, 0.f));
            // Picks the side of the log the worker already faces, for the smaller turn. A log
            // along +Z gives side -X; a worker facing +X gets s = -1 and turns to yaw 90.
            float s = glm::dot(feller.Transform->Forward(), side) > 0.f ? 1.f : -1.f;
            feller.SetFineTunningRotation(YawOf(side * s), kWorkTurnSpeed);
            m_CheckFineTunning = true;
            return;
        }
        if (feller.TunningRot)
            return;
        m_CheckFineTunning = false;
        m_ElapseTimeFromWoodPickStart = 0.f;
        feller.AddWoodCount(1, false);
        if (feller.Animation) {
            feller.Animation->SetLockMovement(true);
            feller.Animation->Pick();
        }
        m_IsPicking = true;
    }

    m_ElapseTimeFromWoodPickStart += elapseSeconds;
    // With 0.1 s updates the log is taken at 1.2 s and the state ends at 1.7 s. A single long
    // update passes both marks in order, so the log is still taken first.
    if (m_ElapseTimeFromWoodPickStart >= kPickTakeSeconds && !m_IsPicked) {
        m_IsPicked = true;
        feller.PickupWood();
    }
    if (m_ElapseTimeFromWoodPickStart > kPickEndSeconds && m_IsPicked) {
        if (feller.Animation)
            feller.Animation->ResetAction();
        if (feller.IsWoodFull()) {
            feller.SetFellerState<TransportState>();
        } else {
            feller.StartFromTruck = false;
            feller.SetFellerState<IdleState>();
        }
    }
}

void CollectState::OnExit(Feller& feller) {
    if (feller.Animation) {
        feller.Animation->ResetAction();
        feller.Animation->SetLockMovement(false);
    }
    if (feller.NavAgent)
        feller.NavAgent->canMove = true;
    // OnEnter does not clear this flag; left set, it would skip the walk to the next log.
    m_IsNearWood = false;
}

} // namespace tc::game
