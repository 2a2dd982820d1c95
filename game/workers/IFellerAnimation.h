#pragma once

namespace tc::game {

class Feller;

// Drives a worker's look: the run blend from its measured velocity and the work actions.
class IFellerAnimation {
public:
    virtual ~IFellerAnimation() = default;

    // While locked, the run parameters are left alone (chopping, picking, celebrating).
    virtual bool LockMovement() const = 0;
    virtual void SetLockMovement(bool value) = 0;
    // Picks the run-with-wood clip instead of the plain run.
    virtual bool CarriedWood() const = 0;
    virtual void SetCarriedWood(bool value) = 0;
    virtual void Chop() = 0;
    virtual void Pick() = 0;
    // Clears every action and run parameter.
    virtual void ResetAction() = 0;
    virtual void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) = 0;
    // The worker was seen moving at the last update.
    virtual bool IsMoving() const = 0;
    virtual void SetIsMoving(bool value) = 0;
    virtual void Celebrate(int index) = 0;
    virtual void Exit() = 0;
    virtual void SetPause(bool pause) = 0;
};

} // namespace tc::game
