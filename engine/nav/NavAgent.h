#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace tc {

class NavCrowd;

// A walker on the level's navigation mesh, moved by the NavWorld's crowd. Its object follows
// it: every update the world writes the agent's position (and, while walking, a yaw towards its
// velocity) to the object's transform. While canMove is false the agent stands (others still
// walk around it) and follows the object instead, so code may nudge the object meanwhile.
// Moving the object by hand at any time puts the agent there.
class NavAgent : public Component {
public:
    ~NavAgent() override;

    // Top walking speed in units per second.
    float maxSpeed = 3.5f;
    // Units per second squared.
    float acceleration = 20.f;
    // Where SearchPath plans to; off-mesh points are taken to the nearest walkable point.
    glm::vec3 destination{0.f};
    bool canMove = true;
    // How close to the end of the path counts as having reached it.
    float endReachedDistance = 0.2f;
    // Body radius; 0 or less uses the radius the graph was baked for.
    float radius = 0.f;
    // Turn the object towards its walking direction, at most this many degrees per second.
    bool updateRotation = true;
    float rotationSpeed = 360.f;
    // Obstacle-avoidance quality, 0 (low) to 3 (high); 2 is "good". Lower is cheaper in big crowds.
    int avoidanceQuality = 2;

    // Plans a path from here to destination; until the agent gets there ReachedEndOfPath is false.
    void SearchPath();
    // The agent stands at the end of the path of its last SearchPath: the destination, or the
    // closest point to it when the destination cannot be reached. Also true when other agents
    // crowd the end so that it can get no closer.
    bool ReachedEndOfPath() const { return m_Reached; }
    // A path has been asked for and the agent has not arrived yet.
    bool HasPath() const { return m_HasTarget; }
    // World velocity the crowd moved the agent with in the last update (zero while it cannot move).
    glm::vec3 Velocity() const;
    // The velocity the agent wanted before avoidance.
    glm::vec3 DesiredVelocity() const;
    // Puts agent and object at p (taken to the mesh) and keeps the current path request.
    void Teleport(const glm::vec3& p);
    bool OnMesh() const { return m_CrowdIndex >= 0; }

    // Prefab fields: maxSpeed, acceleration, radius, endReachedDistance, rotationSpeed,
    // updateRotation, canMove, avoidanceQuality.
    void Load(const PrefabFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavCrowd;

    NavCrowd* m_Crowd = nullptr;
    int m_Slot = -1;       // index in the crowd's agent list
    int m_CrowdIndex = -1; // index in the crowd, -1 while not placed
    glm::vec3 m_LastObjectPos{0.f};
    glm::vec3 m_HoldPos{0.f}; // where a standing agent is kept
    glm::vec3 m_TargetPos{0.f};
    std::uint32_t m_TargetRef = 0;
    bool m_HasTarget = false;
    bool m_RequestQueued = false;
    bool m_Reached = false;
    bool m_FailWarned = false;
    bool m_OffMeshWarned = false;
    bool m_Holding = false;
    float m_RetryTimer = 0.f;
    float m_StuckTime = 0.f;
    int m_PartialChecks = 0;
    // What the crowd was last told about this agent.
    struct CrowdParams {
        float speed = -1.f;
        float acceleration = -1.f;
        float radius = -1.f;
        int avoidance = -1;
        // Steers around the others: off while the agent stands (no destination, or held).
        bool avoids = true;
        bool operator==(const CrowdParams&) const = default;
    };
    CrowdParams m_Applied;
};

} // namespace tc
