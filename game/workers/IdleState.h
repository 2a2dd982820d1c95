#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Decides the worker's next goal: a tree, the truck, the boss or home.
class IdleState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "Idle"; }

    // Leaves the work: one worker fewer is working, walk into the newest truck.
    static void GoHome(Feller& feller);
};

} // namespace tc::game
