#pragma once

#include "game/economy/TimedBoost.h"

namespace tc::game {

// A batch of extra workers who each make one delivery. Offered in the right-edge column like
// double speed; it runs until the stored number of members still to deliver is 0.
class TimedBoostSquad final : public TimedBoost {
public:
    // Done exactly when no stored squad member is left to deliver.
    bool IsBoostDone() const override;
    void Init(BoostManager& boostManager) override;
    void BeginDisplay(float displayRemainSeconds) override;
    void StopDisplay() override;
    void OnDisplayRemainSecondsChangedListner(float remainSeconds) override;
    // Sends the squad out (the stored rest of one, or a full one).
    void BeginBoost(float boostRemainSeconds) override;
};

} // namespace tc::game
