#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// The final state after the boss has fallen: a celebration, or now and then the exit clip.
class CelebrateState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "Celebrate"; }
};

} // namespace tc::game
