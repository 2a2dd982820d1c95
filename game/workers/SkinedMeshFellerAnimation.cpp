/*
 * Translates a worker's actions and measured velocity into parameters of its animator. Chop, Pick
 * and Celebrate clear the other actions first, so two of them do not stay set together, while
 * OnUpdate drives the run blend. The animator is fetched through a handle at each use, and calls
 * do nothing to it once it is gone.
 */
#include "game/workers/SkinedMeshFellerAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "game/workers/Feller.h"

#include <cmath>

namespace tc::game {

SkinedMeshFellerAnimation::SkinedMeshFellerAnimation(Animator* animator, float sleepVelocity, float animSpeed)
    : m_Animator(animator), m_SleepVelocity(sleepVelocity), m_AnimSpeed(animSpeed) {
    (void)m_AnimSpeed;
}

void SkinedMeshFellerAnimation::SetBool(const char* name, bool value) {
    if (Animator* animator = m_Animator.Get())
        animator->SetBool(name, value);
}

void SkinedMeshFellerAnimation::ResetAction() {
    SetBool("Chop", false);
    SetBool("Pick", false);
    SetBool("RunWithWood", false);
    SetBool("Run", false);
}

void SkinedMeshFellerAnimation::Chop() {
    ResetAction();
    SetBool("Chop", true);
}

void SkinedMeshFellerAnimation::Pick() {
    ResetAction();
    SetBool("Pick", true);
}

void SkinedMeshFellerAnimation::Exit() {
    SetBool("Exit", true);
}

void SkinedMeshFellerAnimation::Celebrate(int index) {
    ResetAction();
    if (Animator* animator = m_Animator.Get())
        animator->SetInteger("Celebrate", index);
}

void SkinedMeshFellerAnimation::SetPause(bool pause) {
    if (Animator* animator = m_Animator.Get())
        animator->SetSpeed(pause ? 0.f : 1.f);
}

void SkinedMeshFellerAnimation::OnUpdate(Feller& feller, float, float) {
    // The moving flag is frozen too while locked, and RunState waits for that flag to fall before
    // it tests for arrival.
    if (m_LockMovement)
        return;
    // In the worker's own axes z is forward, and dropping y keeps height changes from counting as
    // running.
    glm::vec3 local = feller.Transform->InverseTransformDirection(feller.velocity());
    local.y = 0.f;
    const char* runBool = m_CarriedWood ? "RunWithWood" : "Run";
    Animator* animator = m_Animator.Get();
    // Compares squares to avoid a root: the default limit of 0.2 becomes 0.04.
    if (glm::dot(local, local) <= m_SleepVelocity * m_SleepVelocity) {
        if (m_IsMoving)
            SetBool(runBool, false);
        if (animator)
            animator->SetFloat("RunSpeed", 1.f);
        m_IsMoving = false;
    } else {
        SetBool(runBool, true);
        // Matches the clip to the ground speed: 2.8 units per second forward gives 2.8 / 1.4 = 2,
        // twice the authored rate. The absolute value keeps the rate from going negative when the
        // worker moves backwards.
        if (animator)
            animator->SetFloat("RunSpeed", std::abs(local.z) / kRunClipSpeed);
        m_IsMoving = true;
    }
}

} // namespace tc::game
