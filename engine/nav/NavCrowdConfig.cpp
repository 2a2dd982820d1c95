/*
 * Supplies the settings a Detour crowd and its agents must agree on. One method fills avoidance
 * slots 0 to 3, and the other gives an agent the index of one of those slots, so the slots have to
 * be filled for that index to mean these values.
 */
#include "engine/nav/NavCrowdConfig.h"

#include <cstring>

namespace tc {

void NavCrowdConfig::ApplyAvoidanceQualities(dtCrowd& crowd) {
    struct Quality {
        unsigned char divs, rings, depth;
    };
    constexpr Quality kQualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params;
    // Starts from a copy of the crowd's slot 0, so fields not set below keep the values found
    // there.
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = kQualities[i].divs;
        params.adaptiveRings = kQualities[i].rings;
        params.adaptiveDepth = kQualities[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtCrowdAgentParams NavCrowdConfig::AgentParams(float radius, float height, float maxSpeed,
                                               float maxAcceleration) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = maxAcceleration;
    p.maxSpeed = maxSpeed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15.
    p.collisionQueryRange = radius * 12.f;
    p.pathOptimizationRange = radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = kGoodAvoidance;
    p.queryFilterType = 0;
    return p;
}

} // namespace tc
