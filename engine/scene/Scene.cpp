/*
 * Owns the scene's objects and drives their life: prefab trees become objects with components,
 * components are started and updated, and destruction is queued until a flush. Build creates and
 * loads a whole tree before Instantiate wakes it. Sorted component lists decide what each pass
 * visits; they are walked by index, so components registered meanwhile wait in m_Added and removed
 * ones leave holes. FlushDestroyed carries out the queued destruction and then compacts the lists,
 * so it must run outside a pass.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"

#include <algorithm>

namespace tc {
namespace {

// A single number fills all three axes, so a "scale" of 2 gives (2, 2, 2). An absent field or an
// array whose length is not 3 gives the fallback.
glm::vec3 ReadVec3(const PrefabFields& node, const char* key, glm::vec3 fallback) {
    const nlohmann::json* field = node.Find(key);
    if (!field)
        return fallback;
    if (field->is_number())
        return glm::vec3(field->get<float>());
    if (field->is_array() && field->size() == 3)
        return {(*field)[0].get<float>(), (*field)[1].get<float>(), (*field)[2].get<float>()};
    return fallback;
}

// Keys count as unknown only once the reads are done, so callers run this last. An empty component
// name means the key sits on the object itself.
void CollectUnknown(const PrefabFields& fields, const std::string& object, const std::string& component,
                    std::vector<Scene::UnknownKey>& unknown) {
    for (std::string& key : fields.Unknown()) {
        std::string closest = fields.Closest(key);
        unknown.push_back({object, component, std::move(key), std::move(closest)});
    }
}

} // namespace

// Component befriends this struct, which lets the file-local SlotOf reach the private sort key.
struct ComponentOrderAccess {
    static int Order(const Component* c) { return c->m_Order; }
    static std::uint64_t Serial(const Component* c) { return c->m_Serial; }
};

Scene::Scene(Clock& clock, Random& random, RoutineRunner& routines)
    : m_Clock(clock), m_Random(random), m_Routines(routines) {}

Scene::~Scene() {
    // Tear down children before parents so transforms unlink cleanly, without life-cycle calls.
    m_Unstarted.Clear();
    m_Updating.Clear();
    m_LateUpdating.Clear();
    m_All.Clear();
    m_Added.clear();
    m_ObjectIndex.clear();
    while (!m_Objects.empty())
        m_Objects.pop_back();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    // This is the position the object is about to take; DestroyNow uses the map to find it without
    // a search.
    m_ObjectIndex[raw] = m_Objects.size();
    m_Objects.push_back(std::move(object));
    if (parent) {
        raw->m_Transform.SetParent(parent, false);
        raw->m_WasActiveInHierarchy = raw->ActiveInHierarchy();
    }
    return raw;
}

// Builds one node and recurses for its children; components are attached and loaded here, and
// Instantiate calls AwakeDeferred only once the whole tree exists. An unknown component type is
// logged and skipped while the rest of the node is still built. The where argument is the parent's
// path, so a child "Top" of "Pine01" reports its keys under "Pine01/Top".
SceneObject* Scene::Build(const nlohmann::json& tree, Transform* parent, const std::string& where,
                          std::vector<UnknownKey>& unknown) {
    const PrefabFields node(tree, "prefab object");
    SceneObject* object = CreateObject(node.Value("name", std::string("Object")), parent);
    const std::string path = where.empty() ? object->Name() : where + "/" + object->Name();
    object->m_ActiveSelf = node.Value("active", true);
    object->RefreshActiveInHierarchy();
    object->m_Layer = node.Value("layer", 0);
    object->m_Tag = node.Value("tag", std::string());
    auto& t = object->m_Transform;
    t.SetLocalPosition(ReadVec3(node, "position", glm::vec3(0)));
    t.SetLocalEulerAngles(ReadVec3(node, "rotation", glm::vec3(0)));
    t.SetLocalScale(ReadVec3(node, "scale", glm::vec3(1)));
    if (const nlohmann::json* components = node.Find("components"); components && components->is_array()) {
        for (auto& entry : *components) {
            std::string type = entry.value("type", std::string());
            auto component = m_Registry.Create(type);
            if (!component) {
                Log::Error("Unknown component type '{}' on '{}'.", type, object->Name());
                continue;
            }
            Component* c = object->AttachDeferred(std::move(component));
            const PrefabFields fields(entry, object->Name());
            fields.Known("type");
            c->Load(fields);
            CollectUnknown(fields, path, type, unknown);
        }
    }
    if (const nlohmann::json* children = node.Find("children"); children && children->is_array())
        for (auto& child : *children)
            Build(child, &t, path, unknown);
    CollectUnknown(node, path, "", unknown);
    return object;
}

SceneObject* Scene::BuildLogged(const Prefab& prefab, Transform* parent) {
    std::vector<UnknownKey> unknown;
    SceneObject* root = Build(prefab.Root(), parent, "", unknown);
    // The insert succeeds only the first time a path turns up with unknown keys, so spawning the
    // same prefab often logs its warnings once.
    if (!unknown.empty() && m_PrefabsWithUnknownKeys.insert(prefab.Path()).second)
        for (const UnknownKey& u : unknown)
            Log::Warning("Prefab '{}': '{}'{} has no key '{}'{}", prefab.Path(), u.object,
                         u.component.empty() ? "" : " " + u.component, u.key,
                         u.closest.empty() ? "." : "; did you mean '" + u.closest + "'?");
    return root;
}

// Leaves out AwakeDeferred and hands the unknown keys to the caller instead of logging them.
SceneObject* Scene::BuildAsleep(const Prefab& prefab, std::vector<UnknownKey>& unknown) {
    return Build(prefab.Root(), nullptr, "", unknown);
}

SceneObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    SceneObject* root = BuildLogged(prefab, parent);
    root->m_WasActiveInHierarchy = root->ActiveInHierarchy();
    root->AwakeDeferred();
    return root;
}

SceneObject* Scene::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    SceneObject* root = BuildLogged(prefab, parent);
    // The pose is set before AwakeDeferred so that Awake already sees the final position and
    // rotation.
    root->m_Transform.SetPositionAndRotation(position, rotation);
    root->m_WasActiveInHierarchy = root->ActiveInHierarchy();
    root->AwakeDeferred();
    return root;
}

// Marks the whole subtree at once, so IsActiveAndEnabled turns false for its components straight
// away, although they exist until the flush.
void Scene::MarkPending(SceneObject& object) {
    object.m_PendingDestroy = true;
    for (auto& c : object.m_Components)
        c->m_PendingDestroy = true;
    for (auto* child : object.m_Transform.Children())
        MarkPending(child->Object());
}

// Only the top object is queued, since DestroyNow takes its children along. A second call, or one
// on a child of a queued object, returns early because the mark is already set.
void Scene::Destroy(SceneObject* object) {
    if (!object || object->m_PendingDestroy || object->IsDestroyed())
        return;
    MarkPending(*object);
    m_DestroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_PendingDestroy || component->IsDestroyed())
        return;
    component->m_PendingDestroy = true;
    m_ComponentDestroyQueue.push_back(component);
}

void Scene::DestroyAll() {
    // The first flush settles earlier requests, the last one those made by OnDestroy in between.
    // The loop runs over a copied list of roots, so the index check skips one that is gone by its
    // turn.
    FlushDestroyed();
    for (auto* root : RootObjects())
        if (m_ObjectIndex.count(root))
            DestroyNow(root);
    FlushDestroyed();
}

void Scene::DestroyNonPersistent() {
    for (auto* root : RootObjects())
        if (!root->m_Persistent)
            Destroy(root);
}

// Matches the first path part against root names and leaves the rest to the transform:
// "UI/Menu/Title" needs a root "UI", then "Menu/Title" below it. If several roots share the name,
// the search moves on when one lacks the child.
SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : m_Objects) {
        if (o->m_Transform.Parent() || o->m_PendingDestroy || o->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return o.get();
        if (auto* t = o->m_Transform.Find(path.substr(slash + 1)))
            return &t->Object();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : m_Objects)
        if (!o->m_Transform.Parent())
            roots.push_back(o.get());
    return roots;
}

namespace {

ComponentList::Slot SlotOf(Component* c) {
    return {ComponentOrderAccess::Order(c), ComponentOrderAccess::Serial(c), c};
}

} // namespace

// During a pass an insertion could shift slots under the running index, so the component waits in
// m_Added. Otherwise it joins only the lists it still needs; one whose empty base Update has run
// stays out of m_Updating.
void Scene::RegisterComponent(Component* component) {
    if (m_InPass) {
        m_Added.push_back(component);
        return;
    }
    ComponentList::Slot slot = SlotOf(component);
    m_All.Insert(slot);
    if (!component->m_Started)
        m_Unstarted.Insert(slot);
    if (!component->m_BaseUpdateRan)
        m_Updating.Insert(slot);
    if (!component->m_BaseLateUpdateRan)
        m_LateUpdating.Insert(slot);
}

void Scene::UnregisterComponent(Component* component) {
    ComponentList::Slot key = SlotOf(component);
    m_All.Remove(key);
    m_Unstarted.Remove(key);
    m_Updating.Remove(key);
    m_LateUpdating.Remove(key);
    // Without this, MergeAdded could register a component that was destroyed in the pass that
    // added it.
    m_Added.erase(std::remove(m_Added.begin(), m_Added.end(), component), m_Added.end());
}

void Scene::MergeAdded() {
    // The flag must drop first, or RegisterComponent would put each component straight back into
    // m_Added.
    m_InPass = false;
    if (m_Added.empty())
        return;
    auto added = std::move(m_Added);
    m_Added.clear();
    for (auto* c : added)
        RegisterComponent(c);
}

// Calls Start on awake, active components that have not had it; the others keep their place for a
// later frame. With dropStarted the list must be m_Unstarted, because the hole is made there at
// the same index.
void Scene::StartPass(const ComponentList& list, bool dropStarted) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Component* c = list.At(i);
        if (!c)
            continue;
        bool active = dropStarted
                          ? c->IsActiveAndEnabled()
                          : c->m_Enabled && !c->m_PendingDestroy && c->m_Object->WalkActiveInHierarchy();
        if (!c->m_Started && c->m_Awoken && active) {
            c->m_Started = true;
            c->Start();
        }
        if (dropStarted && c->m_Started)
            m_Unstarted.RemoveAt(i);
    }
}

void Scene::RunUpdate() {
    m_InPass = true;
    // This mode walks all registered components and drops none; the other path visits only those
    // that still need a start or an update.
    if (m_VisitEveryComponent) {
        StartPass(m_All, false);
        for (std::size_t i = 0; i < m_All.Size(); ++i) {
            Component* c = m_All.At(i);
            if (c && c->m_Started && c->m_Enabled && !c->m_PendingDestroy &&
                c->m_Object->WalkActiveInHierarchy())
                c->Update();
        }
        MergeAdded();
        return;
    }
    StartPass(m_Unstarted, true);
    for (std::size_t i = 0; i < m_Updating.Size(); ++i) {
        Component* c = m_Updating.At(i);
        // A component enabled during this pass may have missed StartPass; it is passed over until
        // a later one has started it.
        if (!c || !c->m_Started || !c->IsActiveAndEnabled())
            continue;
        c->Update();
        if (c->m_BaseUpdateRan)
            m_Updating.RemoveAt(i);
    }
    MergeAdded();
}

// Has no start step of its own, so a component that RunUpdate has not started yet is passed over.
void Scene::RunLateUpdate() {
    m_InPass = true;
    const ComponentList& list = m_VisitEveryComponent ? m_All : m_LateUpdating;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Component* c = list.At(i);
        bool active = m_VisitEveryComponent
                          ? c && c->m_Enabled && !c->m_PendingDestroy && c->m_Object->WalkActiveInHierarchy()
                          : c && c->IsActiveAndEnabled();
        if (!active || !c->m_Started)
            continue;
        c->LateUpdate();
        if (!m_VisitEveryComponent && c->m_BaseLateUpdateRan)
            m_LateUpdating.RemoveAt(i);
    }
    MergeAdded();
}

// The order matters: deactivation and OnDestroy need a live component, unregistering needs its
// sort key, and erasing it from the owner's list deletes it, so that comes last. OnDestroy is kept
// for components that had Awake.
void Scene::DestroyComponentNow(Component* c) {
    SceneObject& owner = *c->m_Object;
    owner.DeactivateComponent(*c);
    if (c->m_Awoken)
        c->OnDestroy();
    UnregisterComponent(c);
    c->Kill();
    auto& list = owner.m_Components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
}

void Scene::DestroyNow(SceneObject* object) {
    // Children first, as the engine does, so a parent's OnDestroy still sees live children gone.
    auto children = object->m_Transform.Children();
    // Walks a copy, because each call unlinks the child from this object's transform.
    for (auto* child : children)
        DestroyNow(&child->Object());
    bool wasActive = object->ActiveInHierarchy();
    for (auto& c : object->m_Components) {
        if (wasActive)
            object->DeactivateComponent(*c);
        else
            c->StopAllRoutines();
        if (c->m_Awoken)
            c->OnDestroy();
        UnregisterComponent(c.get());
        c->Kill();
    }
    object->Kill();
    object->m_Transform.SetParent(nullptr, false);
    auto it = m_ObjectIndex.find(object);
    if (it == m_ObjectIndex.end())
        return;
    std::size_t index = it->second;
    m_ObjectIndex.erase(it);
    // Fills the gap with the last object and corrects its index entry: with 5 objects and index 1,
    // the object at 4 moves to 1 and 4 remain. The object itself is freed when doomed goes out of
    // scope.
    std::unique_ptr<SceneObject> doomed = std::move(m_Objects[index]);
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_ObjectIndex[m_Objects[index].get()] = index;
    }
    m_Objects.pop_back();
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!m_ComponentDestroyQueue.empty() || !m_DestroyQueue.empty()) {
        // Each queue is emptied into a local before its loop, so requests made by OnDestroy land
        // in the member queue and run in the next round.
        auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        // Components of a pending object are left to DestroyNow, which ends them together with the
        // object.
        for (auto* c : components)
            if (!c->IsDestroyed() && !c->m_Object->IsDestroyed() && !c->m_Object->m_PendingDestroy)
                DestroyComponentNow(c);
        auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        // The lookup uses only the pointer's value, so an object that is already gone is skipped
        // without being touched.
        for (auto* o : objects)
            if (m_ObjectIndex.count(o))
                DestroyNow(o);
    }
    m_All.Compact();
    m_Unstarted.Compact();
    m_Updating.Compact();
    m_LateUpdating.Compact();
}

} // namespace tc
