#pragma once

#include "game/economy/TimedBoost.h"

namespace tc::game {

// The regular workers move twice as fast while it runs. Offered now and then in the right-edge
// column for a limited time; its button stays there with the countdown while it runs.
class TimedBoostDoubleSpeed final : public TimedBoost {
public:
    void Init(BoostManager& boostManager) override;
    void BeginDisplay(float displayRemainSeconds) override;
    void StopDisplay() override;
    void OnDisplayRemainSecondsChangedListner(float remainSeconds) override;
    void BeginBoost(float boostRemainSeconds) override;
    void StopBoost() override;
    void OnBoostRemainSecondsChangedListner(float remainSeconds) override;

private:
    float m_LastRemainSeconds = 0.f;
};

} // namespace tc::game
