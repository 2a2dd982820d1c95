/*
 * Drives a Detour crowd from the fields of the registered agents, in three passes per Update. The
 * first places agents that have no crowd index, follows objects moved from outside, applies
 * changed parameters and sends queued path requests. The second steps the crowd, and the third
 * copies results back and judges arrival. The passes share state kept on the agents: m_CrowdIndex
 * is -1 while an agent is not in the crowd, and m_RequestQueued marks a target the crowd has yet
 * to be told about. Create has to succeed before Update does anything.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowdConfig.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavPlane.h"
#include "engine/scene/SceneObject.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

using NavPlane::DistXZ;
using NavPlane::ToVec;

namespace {

// An object moved by hand by less than this is walked there along the mesh; further, the agent jumps.
constexpr float kNudgeDistance = 2.f;
// Horizontal drift up to this counts as standing still, both for objects compared with their last
// known position and for held agents.
constexpr float kMoveEpsilon = 1e-3f;
// Crowded arrival: near the end, hardly moving, for this long.
constexpr float kCrowdedArrivalTime = 0.3f;
// Share of the agent's own maxSpeed: at a maxSpeed of 4, anything slower than 0.8 counts as hardly
// moving.
constexpr float kCrowdedSpeedFraction = 0.2f;
constexpr float kFailedRetrySeconds = 0.5f;
constexpr int kMaxPartialChecks = 3;
constexpr int kMaxPathPolys = 256;

} // namespace

void NavCrowd::Deleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavCrowd::NavCrowd(const NavGraph& graph) : m_Graph(graph) {}

// The agents are not owned here and may outlive the crowd, so their pointers back to it are
// cleared.
NavCrowd::~NavCrowd() {
    for (auto* agent : m_Agents) {
        agent->m_Crowd = nullptr;
        agent->m_Slot = -1;
        agent->m_CrowdIndex = -1;
    }
}

// Indices are only meaningful inside the crowd that gave them out, so they are all voided with it.
// The agents stay in m_Agents, and those with a target are marked to ask again, because the
// request they made dies with the old crowd.
void NavCrowd::Clear() {
    for (auto* agent : m_Agents) {
        agent->m_CrowdIndex = -1;
        agent->m_RequestQueued = agent->m_HasTarget;
    }
    m_Detour.reset();
}

// On failure m_Detour is left empty, which turns Update into a no-op, and m_Capacity keeps its
// former value.
bool NavCrowd::Create(int capacity) {
    Clear();
    m_Detour.reset(dtAllocCrowd());
    // The second argument is the largest agent radius the crowd is laid out for; Detour derives
    // its search extents and proximity grid from it.
    if (!m_Detour || !m_Detour->init(capacity, m_Graph.Info().agentRadius * 2.f, m_Graph.Mesh())) {
        Log::Error("The navigation crowd could not be set up for {} agents.", capacity);
        m_Detour.reset();
        return false;
    }
    NavCrowdConfig::ApplyAvoidanceQualities(*m_Detour);
    // Filter 0 is the one AgentParams selects through queryFilterType, and the one this class
    // passes to its own mesh queries.
    m_Detour->getEditableFilter(0)->setIncludeFlags(NavGraph::kWalkFlag);
    m_Capacity = capacity;
    return true;
}

// Only notes the agent down. The index of -1 makes the next Update place it, so registering works
// without a crowd too.
void NavCrowd::Register(NavAgent* agent) {
    agent->m_Crowd = this;
    agent->m_Slot = static_cast<int>(m_Agents.size());
    agent->m_CrowdIndex = -1;
    m_Agents.push_back(agent);
}

// Removes in constant time by moving the last agent into the gap. With A, B, C registered,
// removing A leaves C, B, and C's m_Slot becomes 0. The order of m_Agents is therefore not stable.
void NavCrowd::Unregister(NavAgent* agent) {
    RemoveFromCrowd(*agent);
    int slot = agent->m_Slot;
    if (slot >= 0 && slot < static_cast<int>(m_Agents.size()) &&
        m_Agents[static_cast<std::size_t>(slot)] == agent) {
        m_Agents[static_cast<std::size_t>(slot)] = m_Agents.back();
        m_Agents[static_cast<std::size_t>(slot)]->m_Slot = slot;
        m_Agents.pop_back();
    }
    // Has to follow the swap: when the agent was itself the last entry, the swap has just written
    // its old slot back.
    agent->m_Slot = -1;
    agent->m_Crowd = nullptr;
}

void NavCrowd::RemoveFromCrowd(NavAgent& agent) {
    if (agent.m_CrowdIndex >= 0 && m_Detour)
        m_Detour->removeAgent(agent.m_CrowdIndex);
    agent.m_CrowdIndex = -1;
}

// Needs a crowd and an agent that is not in it. An agent off the mesh keeps its index of -1, so
// each Update tries again, while m_OffMeshWarned holds the warning to one until a placement
// succeeds.
NavCrowd::Placement NavCrowd::PlaceAgent(NavAgent& agent) {
    glm::vec3 pos = agent.GetTransform().Position();
    auto nearest = m_Graph.Nearest(pos, NavGraph::kSearchDistance);
    if (!nearest) {
        if (!agent.m_OffMeshWarned)
            Log::Warning("NavAgent on '{}' is off the navigation mesh at ({}, {}, {}).",
                         agent.GetObject().Name(), pos.x, pos.y, pos.z);
        agent.m_OffMeshWarned = true;
        return Placement::OffMesh;
    }
    agent.m_Applied = {};
    // The result does not matter here, since addAgent takes the full parameter set; the call is
    // made to bring m_Applied up to date for DetourParams.
    RefreshCrowdParams(agent);
    dtCrowdAgentParams params = DetourParams(agent);
    int index = m_Detour->addAgent(&nearest->position.x, &params);
    if (index < 0)
        return Placement::CrowdFull;
    agent.m_CrowdIndex = index;
    // The object's own position is stored, not the snapped one, or the next Update could take the
    // difference for a move by hand.
    agent.m_LastObjectPos = pos;
    agent.m_HoldPos = nearest->position;
    agent.m_OffMeshWarned = false;
    // A fresh crowd slot knows no target, so a walk that was under way has to be requested again.
    if (agent.m_HasTarget)
        agent.m_RequestQueued = true;
    return Placement::Placed;
}

// A short move slides the corridor along the surface and so keeps the path already planned. A long
// one gives up the slot, and PlaceAgent queues the target again; that can also end off the mesh
// with an index of -1, which the caller must check.
void NavCrowd::SyncMovedObject(NavAgent& agent, const glm::vec3& objectPos) {
    dtCrowdAgent* ag = m_Detour->getEditableAgent(agent.m_CrowdIndex);
    if (DistXZ(ag->npos, objectPos) <= kNudgeDistance) {
        ag->corridor.movePosition(&objectPos.x, m_Graph.Query(), m_Detour->getFilter(0));
        // The corridor may stop short at a wall, so its position is taken over rather than the
        // object's; the two must agree for the next crowd step.
        dtVcopy(ag->npos, ag->corridor.getPos());
        agent.m_LastObjectPos = objectPos;
        agent.m_HoldPos = ToVec(ag->npos);
        return;
    }
    RemoveFromCrowd(agent);
    PlaceAgent(agent); // a crowd slot was just freed, so it cannot be full
}

// Works out the crowd's parameters from the agent's fields; true when they changed since last applied.
bool NavCrowd::RefreshCrowdParams(NavAgent& agent) const {
    NavAgent::CrowdParams wanted;
    // An agent that may not move stays in the crowd with a top speed of 0, so the others still see
    // it.
    wanted.speed = agent.canMove ? std::max(0.f, agent.maxSpeed) : 0.f;
    wanted.acceleration = std::max(0.f, agent.acceleration);
    wanted.radius = agent.radius > 0.f ? agent.radius : m_Graph.Info().agentRadius;
    wanted.avoidance = std::clamp(agent.avoidanceQuality, 0, 3);
    // Standing at a tree or unloading at the truck, an agent has nothing to steer around (the
    // walkers still steer around it).
    wanted.avoids = !StandingSkipsAvoidance || (agent.canMove && agent.m_HasTarget);
    if (wanted == agent.m_Applied)
        return false;
    agent.m_Applied = wanted;
    return true;
}

// Reads m_Applied rather than the agent's public fields, so RefreshCrowdParams must have run
// first.
dtCrowdAgentParams NavCrowd::DetourParams(const NavAgent& agent) const {
    const NavAgent::CrowdParams& p = agent.m_Applied;
    dtCrowdAgentParams params =
        NavCrowdConfig::AgentParams(p.radius, m_Graph.Info().agentHeight, p.speed, p.acceleration);
    params.obstacleAvoidanceType = static_cast<unsigned char>(p.avoidance);
    if (!p.avoids)
        params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    return params;
}

void NavCrowd::ApplyParams(NavAgent& agent) {
    // Taken only on the first update after canMove goes off. Taking it again each time would let
    // every push by a walker shift the hold position a little.
    if (!agent.canMove && !agent.m_Holding)
        agent.m_HoldPos = ToVec(m_Detour->getAgent(agent.m_CrowdIndex)->npos);
    agent.m_Holding = !agent.canMove;
    if (RefreshCrowdParams(agent)) {
        dtCrowdAgentParams params = DetourParams(agent);
        m_Detour->updateAgentParameters(agent.m_CrowdIndex, &params);
    }
}

// The flag is set before the check, so a request made while the agent has no place in a crowd
// waits for Update to send it. If no ground lies near the destination, the target is dropped
// without m_Reached being set.
void NavCrowd::RequestPath(NavAgent& agent) {
    agent.m_RequestQueued = true;
    if (!m_Detour || agent.m_CrowdIndex < 0)
        return;
    agent.m_RequestQueued = false;
    auto nearest = m_Graph.Nearest(agent.m_TargetPos, NavGraph::kSearchDistance);
    if (!nearest) {
        Log::Warning("NavAgent on '{}': no walkable point near its destination ({}, {}, {}).",
                     agent.GetObject().Name(), agent.m_TargetPos.x, agent.m_TargetPos.y, agent.m_TargetPos.z);
        agent.m_HasTarget = false;
        return;
    }
    agent.m_TargetRef = nearest->polyRef;
    m_Detour->requestMoveTarget(agent.m_CrowdIndex, nearest->polyRef, &nearest->position.x);
    // m_PartialChecks is left alone here: CheckPartialArrival comes through this method, and its
    // limit must outlast the new request.
    agent.m_RetryTimer = 0.f;
    agent.m_StuckTime = 0.f;
}

void NavCrowd::Arrive(NavAgent& agent) {
    agent.m_Reached = true;
    // Must be cleared along with the crowd's target, or FinishAgent would see a missing target on
    // an agent that still wants one and request the path again.
    agent.m_HasTarget = false;
    agent.m_StuckTime = 0.f;
    m_Detour->resetMoveTarget(agent.m_CrowdIndex);
}

// The crowd's path ends short of the destination. That is the answer when the destination
// cannot be reached, but a search that ran out of nodes ends short too: a full search of our
// own tells the two apart, and the agent walks on from here in the second case.
bool NavCrowd::CheckPartialArrival(NavAgent& agent) {
    const dtCrowdAgent* ag = m_Detour->getAgent(agent.m_CrowdIndex);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    auto target = m_Graph.Nearest(agent.m_TargetPos, NavGraph::kSearchDistance);
    // True means that the agent should count as arrived. A target without ground and a failed
    // search both end the walk this way.
    if (!target)
        return true;
    dtStatus status =
        m_Graph.Query()->findPath(ag->corridor.getFirstPoly(), target->polyRef, ag->npos, &target->position.x,
                                  m_Detour->getFilter(0), path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0)
        return true;
    bool walkOn = false;
    if (dtStatusDetail(status, DT_OUT_OF_NODES)) {
        Log::Warning("Path search for '{}' ran out of nodes; it walks on towards its destination.",
                     agent.GetObject().Name());
        walkOn = true;
    } else if (path[count - 1] == target->polyRef) {
        walkOn = true; // reachable after all
    } else {
        // The target is unreachable, so the question is whether the best reachable point is still
        // worth walking to. With endReachedDistance 0.2 and radius 0.5, a point 1.0 away is, one
        // 0.6 away is not.
        float closest[3];
        if (dtStatusSucceed(
                m_Graph.Query()->closestPointOnPoly(path[count - 1], &target->position.x, closest, nullptr)))
            walkOn = DistXZ(ag->npos, ToVec(closest)) > agent.endReachedDistance + ag->params.radius;
    }
    // The first three checks may send the agent on; the fourth accepts the spot, which stops an
    // endless round of requests.
    if (!walkOn || ++agent.m_PartialChecks > kMaxPartialChecks)
        return true;
    RequestPath(agent);
    return false;
}

void NavCrowd::FinishAgent(NavAgent& agent, float dt, int& pathChecks) {
    dtCrowdAgent* ag = m_Detour->getEditableAgent(agent.m_CrowdIndex);
    Transform& transform = agent.GetTransform();
    if (agent.canMove) {
        glm::vec3 pos = ToVec(ag->npos);
        transform.SetPosition(pos);
        // Remembering what was just written keeps the next Update from taking the crowd's own
        // movement for a move by hand.
        agent.m_LastObjectPos = pos;
        float speedSq = ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2];
        // Equals a speed of 0.2; below that the velocity's direction is too unsteady to turn by.
        if (agent.updateRotation && speedSq > 0.04f && dt > 0.f) {
            glm::vec3 forward = transform.Forward();
            float current = glm::degrees(std::atan2(forward.x, forward.z));
            float wanted = glm::degrees(std::atan2(ag->vel[0], ag->vel[2]));
            // Wraps the difference to the shorter way round. From 170 to -170 degrees the raw -340
            // becomes 20, and with rotationSpeed 360 and dt 0.05 the step is 18, giving 188, which
            // is the same heading as -172.
            float delta = std::remainder(wanted - current, 360.f);
            float step = agent.rotationSpeed * dt;
            float yaw = std::abs(delta) <= step ? wanted : current + std::copysign(step, delta);
            transform.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
        }
    } else if (DistXZ(ag->npos, agent.m_HoldPos) > kMoveEpsilon) {
        // Pushed by walkers while standing: back to where the object is.
        ag->corridor.movePosition(&agent.m_HoldPos.x, m_Graph.Query(), m_Detour->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
    }

    if (!agent.m_HasTarget || agent.m_RequestQueued)
        return;
    switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
        // For a partial path the corridor's target is the end of that path, not the destination
        // asked for.
        float d = DistXZ(ag->npos, ToVec(ag->corridor.getTarget()));
        float speed = std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]);
        if (d <= agent.endReachedDistance) {
            if (!ag->partial)
                Arrive(agent);
            else if (pathChecks > 0) {
                // An agent that finds the budget spent stays unarrived and is looked at again in a
                // later update.
                --pathChecks;
                if (CheckPartialArrival(agent))
                    Arrive(agent);
            }
        } else if (agent.canMove && d <= agent.endReachedDistance + 3.f * ag->params.radius &&
                   speed < kCrowdedSpeedFraction * std::max(agent.maxSpeed, 0.01f)) {
            // Others stand on the end of the path: this is as close as it gets.
            agent.m_StuckTime += dt;
            // Any update outside these conditions zeroes the timer, so the slow spell has to be
            // unbroken.
            if (agent.m_StuckTime >= kCrowdedArrivalTime)
                Arrive(agent);
        } else {
            agent.m_StuckTime = 0.f;
        }
        break;
    }
    case DT_CROWDAGENT_TARGET_FAILED:
        if (!agent.m_FailWarned)
            Log::Warning("NavAgent on '{}' found no path to ({}, {}, {}); retrying.",
                         agent.GetObject().Name(), agent.m_TargetPos.x, agent.m_TargetPos.y,
                         agent.m_TargetPos.z);
        agent.m_FailWarned = true;
        agent.m_RetryTimer += dt;
        if (agent.m_RetryTimer >= kFailedRetrySeconds)
            RequestPath(agent);
        break;
    case DT_CROWDAGENT_TARGET_NONE:
        // The crowd dropped a target it could not recover after the mesh changed.
        RequestPath(agent);
        break;
    default:
        break;
    }
}

void NavCrowd::Update(float dt) {
    if (!m_Detour)
        return;
    // Growing voids every index, including those of agents already handled in this pass, so the
    // pass starts over. With 64 slots, the 65th agent leads to a crowd of 128.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto* agent : m_Agents) {
            if (agent->m_CrowdIndex < 0) {
                Placement placed = PlaceAgent(*agent);
                if (placed == Placement::CrowdFull) {
                    // A bigger crowd, and every agent placed again.
                    if (!Create(m_Capacity * 2))
                        return;
                    grown = true;
                    break;
                }
                if (placed != Placement::Placed)
                    continue;
            } else {
                glm::vec3 pos = agent->GetTransform().Position();
                if (m_Detour->getAgent(agent->m_CrowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) {
                    // A new cut covers the agent further than the crowd looks for ground: out to the nearest.
                    RemoveFromCrowd(*agent);
                    if (PlaceAgent(*agent) != Placement::Placed)
                        continue;
                } else if (DistXZ(pos, agent->m_LastObjectPos) > kMoveEpsilon) {
                    SyncMovedObject(*agent, pos);
                }
                // SyncMovedObject may have taken the agent out and found no ground for it at the
                // new place.
                if (agent->m_CrowdIndex < 0)
                    continue;
            }
            ApplyParams(*agent);
            if (agent->m_RequestQueued)
                RequestPath(*agent);
        }
    }

    if (dt > 0.f) {
        // A dt of 0.12 becomes three steps of 0.04; a dt of 0.5 is cut to 0.2 and walked in four
        // steps of 0.05.
        float total = std::min(dt, kMaxStep * kMaxSubsteps);
        // The small subtraction keeps float rounding from turning an exact four steps into five.
        // For a tiny dt it can yield 0, which the next line raises to 1 before the division.
        int steps = static_cast<int>(std::ceil(total / kMaxStep - 1e-4f));
        steps = std::max(1, steps);
        for (int i = 0; i < steps; ++i)
            m_Detour->update(total / static_cast<float>(steps), nullptr);
    }

    // One budget passed by reference through all agents, so it limits the searches of the whole
    // update.
    int pathChecks = kMaxPathChecksPerUpdate;
    for (auto* agent : m_Agents)
        if (agent->m_CrowdIndex >= 0)
            FinishAgent(*agent, dt, pathChecks);
}

} // namespace tc
