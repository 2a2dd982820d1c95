#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace tc {

class Scene;
class SceneObject;
class PrefabFields;
class Transform;

// A behaviour attached to a scene object. Life cycle: Awake (once, when the object is first
// active), OnEnable, Start (once, before its first Update), Update, LateUpdate, OnDisable,
// OnDestroy (at the end of the frame in which it was destroyed).
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& GetObject() const { return *m_Object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Components update in ascending order of this number, then in creation order.
    virtual int ExecutionOrder() const { return 0; }
    // Reads the fields a prefab gives this component; called before Awake.
    virtual void Load(const PrefabFields& fields);

    // Starts a routine owned by this component; it stops when the component is destroyed or its
    // object becomes inactive.
    RoutineRunner::RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineRunner::RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene stops calling a phase once its empty base body has run, so an override must not
    // call Component::Update or Component::LateUpdate.
    virtual void Update() { m_BaseUpdateRan = true; }
    virtual void LateUpdate() { m_BaseLateUpdateRan = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend struct ComponentOrderAccess;

    SceneObject* m_Object = nullptr;
    std::uint64_t m_Serial = 0;
    int m_Order = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false; // OnEnable ran without a matching OnDisable
    bool m_PendingDestroy = false;
    bool m_BaseUpdateRan = false;
    bool m_BaseLateUpdateRan = false;
};

} // namespace tc
