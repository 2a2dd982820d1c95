#pragma once

#include <DetourCrowd.h>

namespace tc {

// The crowd settings every agent of the game shares. The benchmark builds its bare reference
// crowd from the same values, so the comparison measures our layer and nothing else.
class NavCrowdConfig {
public:
    // Index of the "good" obstacle-avoidance quality (7 divisions, 2 rings, depth 3).
    static constexpr int kGoodAvoidance = 2;

    // Fills the four avoidance qualities (low, medium, good, high) of a crowd.
    static void ApplyAvoidanceQualities(dtCrowd& crowd);
    // Walking agent with anticipation, path optimisation, avoidance and separation.
    static dtCrowdAgentParams AgentParams(float radius, float height, float maxSpeed, float maxAcceleration);
};

} // namespace tc
