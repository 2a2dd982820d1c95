#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tc {

class Clock;
class Prefab;
class Random;
class RoutineRunner;

// Owns every scene object, steps their components in a fixed order and destroys objects at the
// end of the frame. Engine services (physics world, crowd, tweens, UI) register themselves here
// so components can reach them without globals.
class Scene {
public:
    Scene(Clock& clock, Random& random, RoutineRunner& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an active object under the parent (or at the root).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a prefab's object tree; Awake runs once the whole tree exists.
    SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    SceneObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);

    // Destroys at the end of the frame (the object with its children).
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys every object that is not persistent (a scene change).
    void DestroyNonPersistent();
    // Destroys every object now, running OnDisable and OnDestroy (shutdown).
    void DestroyAll();

    // Root object by name, or a "root/child" path.
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> RootObjects() const;
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // Frame stages, called by the application in its documented order.
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    Clock& GetClock() const { return m_Clock; }
    Random& GetRandom() const { return m_Random; }
    RoutineRunner& Routines() const { return m_Routines; }
    ComponentRegistry& Registry() { return m_Registry; }

    template <typename T> void SetService(T* service) { m_Services[std::type_index(typeid(T))] = service; }
    template <typename T> T* Service() const {
        auto it = m_Services.find(std::type_index(typeid(T)));
        return it == m_Services.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class SceneObject;

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void MarkPending(SceneObject& object);
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    std::uint64_t NextSerial() { return ++m_Serial; }
    SceneObject* Build(const nlohmann::json& node, Transform* parent);

    Clock& m_Clock;
    Random& m_Random;
    RoutineRunner& m_Routines;
    ComponentRegistry m_Registry;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::unordered_map<const SceneObject*, std::size_t> m_ObjectIndex;
    // Sorted by (order, serial); a removed component leaves a hole that keeps its key, so the
    // list stays searchable until the holes are compacted at the end of the frame.
    struct Slot {
        int order;
        std::uint64_t serial;
        Component* component;
    };
    std::vector<Slot> m_Updatables;
    std::vector<Component*> m_Added; // added during a pass, merged after it
    std::vector<SceneObject*> m_DestroyQueue;
    std::vector<Component*> m_ComponentDestroyQueue;
    std::unordered_map<std::type_index, void*> m_Services;
    std::uint64_t m_Serial = 0;
    bool m_InPass = false;
    bool m_HasHoles = false;
};

} // namespace tc
