#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Chops the boss tree from the worker's spot until it dies.
class BossFightState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "BossFight"; }

    bool m_IsAttacking = false;
};

} // namespace tc::game
