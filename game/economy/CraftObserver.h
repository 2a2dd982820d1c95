#pragma once

#include "engine/core/BigInteger.h"

namespace tc::game {

// Watches the craft areas from outside (the headless report and event log). Optional: the craft
// manager and the area complete form find it as the scene's CraftObserver service and play the
// same without one. Areas are named by their row id in the area table.
class CraftObserver {
public:
    virtual ~CraftObserver() = default;

    // A task was built and saved: its position in its area, its wood cost and the wood held after.
    virtual void OnTaskBuilt(int areaId, int taskIndex, const BigInteger& cost,
                             const BigInteger& woodAfter) = 0;
    // That task was the area's last; its diamond reward is now owed.
    virtual void OnAreaCompleted(int areaId, const BigInteger& reward) = 0;
    // An area's owed reward was added to the player data; settled: paid at start-up for an area
    // completed in an earlier run and never collected.
    virtual void OnAreaRewardPaid(int areaId, const BigInteger& amount, bool settled) = 0;
};

} // namespace tc::game
