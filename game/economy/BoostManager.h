#pragma once

namespace tc::game {

// Owns the timed boosts of the run (double coin, double speed, squad) and the multipliers they
// set. The crowd manager creates it once and ticks it while a level runs. No boost is offered or
// bought yet, so both multipliers stay at 1.
class BoostManager {
public:
    // Creates the boosts; once per run.
    void OnInit();
    // Called at every level start, when workers start to spawn.
    void Actuate();
    // The per-frame tick; nothing before the first Actuate.
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

    // The double-coin boost has time left; no boost can be bought yet.
    bool IsDoublCoinBoosting() const { return false; }
    bool IsActuated() const { return m_IsActuate; }

    // Multiplies the logs credited per delivery (2 during double coin).
    float CoinRewardMultiplier = 1.f;
    // Multiplies every regular worker's speed (2 during double speed).
    float SpeedMultiplier = 1.f;

private:
    bool m_IsActuate = false;
};

} // namespace tc::game
