#pragma once

#include "engine/scene/ComponentList.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tc {

class Clock;
class Prefab;
class PrefabFields;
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
    // Builds a prefab's object tree; Awake runs once the whole tree exists. Keys of the prefab
    // that no object or component read (a misspelling, a field that no longer exists) are
    // logged, once per prefab.
    SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    SceneObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);

    // A prefab key nobody read: the object's path from the prefab's root, the component's type
    // (empty for the object's own keys), the key, and the read key it is closest to, if any.
    struct UnknownKey {
        std::string object;
        std::string component;
        std::string key;
        std::string closest;
    };
    // Builds a prefab's tree without waking it, for tools that only look at what it loads;
    // appends the keys nobody read. The tree goes with the scene.
    SceneObject* BuildAsleep(const Prefab& prefab, std::vector<UnknownKey>& unknown);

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
    // The former dispatch, for benchmarks to compare against: every component is visited in each
    // phase and its activity found by walking up the hierarchy. Same calls in the same order.
    void SetVisitEveryComponent(bool visit) { m_VisitEveryComponent = visit; }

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
    SceneObject* Build(const nlohmann::json& node, Transform* parent, const std::string& where,
                       std::vector<UnknownKey>& unknown);
    SceneObject* BuildLogged(const Prefab& prefab, Transform* parent);
    void StartPass(const ComponentList& list, bool dropStarted);
    void MergeAdded();

    Clock& m_Clock;
    Random& m_Random;
    RoutineRunner& m_Routines;
    ComponentRegistry m_Registry;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::unordered_map<const SceneObject*, std::size_t> m_ObjectIndex;
    // In update order: the components not started yet, and those whose Update / LateUpdate may do
    // work (one drops out the first time its empty base method runs). m_All serves the full visit.
    ComponentList m_Unstarted;
    ComponentList m_Updating;
    ComponentList m_LateUpdating;
    ComponentList m_All;
    std::vector<Component*> m_Added; // added during a pass, merged after it
    std::vector<SceneObject*> m_DestroyQueue;
    std::vector<Component*> m_ComponentDestroyQueue;
    std::unordered_map<std::type_index, void*> m_Services;
    std::unordered_set<std::string> m_PrefabsWithUnknownKeys; // logged once each
    std::uint64_t m_Serial = 0;
    bool m_InPass = false;
    bool m_VisitEveryComponent = false;
};

} // namespace tc
