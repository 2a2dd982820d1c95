/*
 * Answers a component's questions about its surroundings through m_Object, which starts out null,
 * and runs its routines in the scene's shared runner. Each routine carries the component's life
 * token, by which the runner can ask whether the owner may still run it.
 */
#include "engine/scene/Component.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

Transform& Component::GetTransform() const {
    return m_Object->GetTransform();
}
Scene& Component::GetScene() const {
    return m_Object->GetScene();
}

void Component::Load(const PrefabFields&) {}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && !m_PendingDestroy && m_Object && m_Object->ActiveInHierarchy();
}

// Before Awake or on an inactive object only the flag changes. m_EnabledCalled is set before each
// callback, so the two calls stay paired even if a callback calls SetEnabled again.
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (!m_Object || !m_Object->ActiveInHierarchy() || !m_Awoken)
        return;
    if (enabled && !m_EnabledCalled) {
        m_EnabledCalled = true;
        OnEnable();
    } else if (!enabled && m_EnabledCalled) {
        m_EnabledCalled = false;
        OnDisable();
    }
}

RoutineRunner::RoutineId Component::StartRoutine(Routine routine) {
    // Only a missing or inactive object refuses, with id 0; a disabled component on an active
    // object may still start a routine.
    if (!IsActiveAndEnabled() && !(m_Object && m_Object->ActiveInHierarchy()))
        return 0;
    return GetScene().Routines().Start(std::move(routine), OwnerToken(), [](const void* token) {
        // The token points at the life token's Object slot, which Kill sets to null, so self is
        // tested before m_Object is touched.
        Object* object = *static_cast<Object* const*>(token);
        auto* self = static_cast<Component*>(object);
        return self && self->m_Object->ActiveInHierarchy() && !self->m_PendingDestroy;
    });
}

void Component::StopRoutine(RoutineRunner::RoutineId id) {
    GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (auto token = OwnerToken().lock())
        GetScene().Routines().StopAll(token.get());
}

} // namespace tc
