/*
 * Connects a scene object to the crowd that moves it. Enabling registers the agent with the crowd
 * of the scene's NavWorld, and SearchPath resets the arrival state and asks that crowd for a path.
 * The crowd is a friend and shares the private fields, while the velocities are read straight from
 * the Detour agent.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <DetourCrowd.h>

#include <nlohmann/json.hpp>

namespace tc {

NavAgent::~NavAgent() {
    if (m_Crowd)
        m_Crowd->Unregister(this);
}

void NavAgent::Load(const PrefabFields& fields) {
    // Fields of the wrong type keep their defaults rather than failing the whole prefab.
    auto number = [&](const char* key, float& value) {
        if (const nlohmann::json* it = fields.Find(key); it && it->is_number())
            value = it->get<float>();
    };
    auto flag = [&](const char* key, bool& value) {
        if (const nlohmann::json* it = fields.Find(key); it && it->is_boolean())
            value = it->get<bool>();
    };
    number("maxSpeed", maxSpeed);
    number("acceleration", acceleration);
    number("radius", radius);
    number("endReachedDistance", endReachedDistance);
    number("rotationSpeed", rotationSpeed);
    flag("updateRotation", updateRotation);
    flag("canMove", canMove);
    // A quality written as 2.0 is a float to the JSON library and leaves the default in place.
    if (const nlohmann::json* it = fields.Find("avoidanceQuality"); it && it->is_number_integer())
        avoidanceQuality = it->get<int>();
}

void NavAgent::OnEnable() {
    auto* world = GetScene().Service<NavWorld>();
    if (!world) {
        Log::Error("NavAgent on '{}' found no navigation world; it will not move.", GetObject().Name());
        return;
    }
    world->m_Crowd.Register(this);
}

void NavAgent::OnDisable() {
    if (m_Crowd)
        m_Crowd->Unregister(this);
}

void NavAgent::SearchPath() {
    m_TargetPos = destination;
    m_Reached = false;
    m_HasTarget = true;
    m_FailWarned = false;
    m_PartialChecks = 0;
    // With no crowd yet, the request is kept as a flag, so SearchPath may be called before the
    // agent is enabled.
    if (m_Crowd)
        m_Crowd->RequestPath(*this);
    else
        m_RequestQueued = true;
}

glm::vec3 NavAgent::Velocity() const {
    // The index is -1 until the agent is placed, so getAgent is reached only with a real one.
    if (!m_Crowd || m_CrowdIndex < 0 || !canMove)
        return glm::vec3(0.f);
    const float* v = m_Crowd->m_Detour->getAgent(m_CrowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

glm::vec3 NavAgent::DesiredVelocity() const {
    if (!m_Crowd || m_CrowdIndex < 0 || !canMove)
        return glm::vec3(0.f);
    const float* v = m_Crowd->m_Detour->getAgent(m_CrowdIndex)->dvel;
    return {v[0], v[1], v[2]};
}

void NavAgent::Teleport(const glm::vec3& p) {
    GetTransform().SetPosition(p);
    if (!m_Crowd || m_CrowdIndex < 0)
        return;
    // Taken out and placed anew rather than shifted, since a Detour agent's path corridor and
    // local boundary belong to its old spot.
    m_Crowd->RemoveFromCrowd(*this);
    m_Crowd->PlaceAgent(*this);
}

} // namespace tc
