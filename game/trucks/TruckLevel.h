#pragma once

namespace tc::game {

// What a truck needs from the level controller, which implements it.
class TruckLevel {
public:
    virtual ~TruckLevel() = default;

    // The configured driving speed of every truck.
    virtual float TruckSpeed() const = 0;
    // A double-coin boost is running: deliveries show the double-coin burst.
    virtual bool IsDoubleCoinBoosting() const = 0;
};

} // namespace tc::game
