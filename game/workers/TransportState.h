#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Carries the logs to a loading place of the newest truck and unloads them there.
class TransportState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "Transport"; }

    bool m_IsReachedTarget = false;
};

} // namespace tc::game
