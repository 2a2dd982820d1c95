#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Steps into the home truck and leaves the level.
class GoHomeState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "GoHome"; }

    bool m_IsArrival = false;
    bool m_StartMove = false;
    bool m_CheckMove = false;
};

} // namespace tc::game
