#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Walks to the destination and, on arrival, switches by what the worker ran for.
class RunState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "Run"; }
};

} // namespace tc::game
