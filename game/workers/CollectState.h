#pragma once

#include "game/workers/IFellerState.h"

namespace tc::game {

// Chops the target tree, then walks onto its log and picks it up.
class CollectState : public IFellerState {
public:
    void OnEnter(Feller& feller) override;
    void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) override;
    void OnExit(Feller& feller) override;
    const char* Name() const override { return "Collect"; }

    bool m_IsPicked = false;
    bool m_IsPicking = false;
    bool m_IsNearWood = false;
    bool m_CheckFineTunning = false;
    float m_ElapseTimeFromWoodPickStart = 0.f;

    // Pick clip timing: the log is taken at the first mark, the worker moves on after the second.
    static constexpr float kPickTakeSeconds = 1.17f;
    static constexpr float kPickEndSeconds = 1.667f;
};

} // namespace tc::game
