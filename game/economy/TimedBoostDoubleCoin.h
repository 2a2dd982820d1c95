#pragma once

#include "game/economy/TimedBoost.h"

namespace tc::game {

// Every delivery pays twice while it runs; the trucks glow. Always for sale once the first level
// has started: no offer time, and after each boost its button goes back to its video face.
class TimedBoostDoubleCoin final : public TimedBoost {
public:
    void Init(BoostManager& boostManager) override;
    void BeginBoost(float boostRemainSeconds) override;
    void StopBoost() override;
    void OnBoostRemainSecondsChangedListner(float remainSeconds) override;

private:
    float m_LastBoostRemainSeconds = 0.f;
};

} // namespace tc::game
