#pragma once

#include "engine/scene/Handle.h"
#include "game/workers/IFellerAnimation.h"

namespace tc {
class Animator;
}

namespace tc::game {

// The worker's look on its skin model's animator: bools "Chop", "Pick", "RunWithWood", "Run",
// "Exit", int "Celebrate" and float "RunSpeed".
class SkinedMeshFellerAnimation : public IFellerAnimation {
public:
    // Below this speed (units per second) the worker counts as standing.
    static constexpr float kDefaultSleepVelocity = 0.2f;
    // Forward speed at which the run clip plays at its authored rate.
    static constexpr float kRunClipSpeed = 1.4f;

    explicit SkinedMeshFellerAnimation(Animator* animator, float sleepVelocity = kDefaultSleepVelocity,
                                       float animSpeed = 0.6f);

    bool LockMovement() const override { return m_LockMovement; }
    void SetLockMovement(bool value) override { m_LockMovement = value; }
    bool CarriedWood() const override { return m_CarriedWood; }
    void SetCarriedWood(bool value) override { m_CarriedWood = value; }
    void Chop() override;
    void Pick() override;
    void ResetAction() override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    bool IsMoving() const override { return m_IsMoving; }
    void SetIsMoving(bool value) override { m_IsMoving = value; }
    void Celebrate(int index) override;
    void Exit() override;
    void SetPause(bool pause) override;

    Animator* GetAnimator() const { return m_Animator.Get(); }

private:
    void SetBool(const char* name, bool value);

    Handle<Animator> m_Animator;
    float m_SleepVelocity;
    float m_AnimSpeed; // kept with the driver; the run speed comes from the velocity instead
    bool m_IsMoving = false;
    bool m_LockMovement = false;
    bool m_CarriedWood = false;
};

} // namespace tc::game
