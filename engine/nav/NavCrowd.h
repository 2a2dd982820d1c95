#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;

namespace tc {

class NavAgent;
class NavGraph;

// The DetourCrowd that walks every NavAgent over the graph: places agents on the mesh (again
// after a cut covers them or their object is moved by hand), hands them their paths, steps the
// crowd and writes positions back to the objects, and decides when an agent has arrived. The
// crowd grows when more agents come than it holds.
class NavCrowd {
public:
    // A long frame is walked in steps of at most this; beyond kMaxSubsteps steps the rest is
    // dropped, since one huge step makes the crowd's avoidance scatter the agents.
    static constexpr float kMaxStep = 0.05f;
    static constexpr int kMaxSubsteps = 4;
    // Our own full path searches (checking a partial path) per update; the crowd itself plans at
    // most 8 agents per update.
    static constexpr int kMaxPathChecksPerUpdate = 8;
    // Agents a crowd first holds.
    static constexpr int kInitialCapacity = 64;
    // Only walkers sample the crowd's avoidance; an agent standing still does not. Off only in
    // the benchmarks, to compare with every agent avoiding in the same run.
    static inline bool StandingSkipsAvoidance = true;

    explicit NavCrowd(const NavGraph& graph);
    // Agents still registered stop walking; they keep their paths for no one.
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A new crowd for the graph's mesh, for capacity agents; every agent is placed again on the
    // next update. False (with an error line) when Detour cannot set it up.
    bool Create(int capacity);
    // Drops the crowd (before the mesh it points into goes); agents keep their paths for the next one.
    void Clear();
    bool HasCrowd() const { return m_Detour != nullptr; }
    // Places and retunes the agents, moves them by dt seconds and writes their positions to their objects.
    void Update(float dt);

    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    int Capacity() const { return m_Capacity; }

private:
    friend class NavAgent;
    struct Deleter {
        void operator()(dtCrowd* p) const;
    };

    // Agent side, called by NavAgent.
    void Register(NavAgent* agent);
    void Unregister(NavAgent* agent);
    void RequestPath(NavAgent& agent);

    enum class Placement { Placed, OffMesh, CrowdFull };
    Placement PlaceAgent(NavAgent& agent);
    void SyncMovedObject(NavAgent& agent, const glm::vec3& objectPos);
    void ApplyParams(NavAgent& agent);
    bool RefreshCrowdParams(NavAgent& agent) const;
    dtCrowdAgentParams DetourParams(const NavAgent& agent) const;
    void FinishAgent(NavAgent& agent, float dt, int& pathChecks);
    bool CheckPartialArrival(NavAgent& agent);
    void Arrive(NavAgent& agent);
    void RemoveFromCrowd(NavAgent& agent);

    const NavGraph& m_Graph;
    std::unique_ptr<dtCrowd, Deleter> m_Detour;
    int m_Capacity = 0;
    std::vector<NavAgent*> m_Agents;
};

} // namespace tc
