/*
 * Recycles prefab instances: Spawn records each instance with its path in m_Spawned, and Unspawn
 * uses that record to park it in the right free list. Parked instances hang under an inactive root
 * and are held by handles, so one destroyed elsewhere is noticed instead of being reused.
 */
#include "engine/framework/SceneObjectPool.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace tc {

SceneObjectPool::SceneObjectPool(Scene& scene, const Resources& resources, std::string rootName)
    : m_Scene(scene), m_Resources(resources), m_RootName(std::move(rootName)) {}

SceneObject* SceneObjectPool::Root() {
    // Created on first use, and again if the earlier root has been destroyed.
    if (!m_Root.Alive()) {
        SceneObject* root = m_Scene.CreateObject(m_RootName);
        root->SetActive(false);
        root->SetPersistent(true);
        m_Root = root;
    }
    return m_Root.Get();
}

SceneObject* SceneObjectPool::Spawn(std::string_view prefabPath, Transform* parent) {
    auto& free = m_Free[std::string(prefabPath)];
    while (!free.empty()) {
        Handle<SceneObject> h = free.back();
        free.pop_back();
        // Parked instances may have died in the meantime; their handles are dropped here and the
        // next one is tried.
        if (!h.Alive())
            continue;
        SceneObject* o = h.Get();
        o->GetTransform().SetParent(parent, false);
        o->SetActive(true);
        m_Spawned[o] = std::string(prefabPath);
        return o;
    }
    auto prefab = m_Resources.LoadPrefab(prefabPath);
    if (!prefab)
        return nullptr;
    SceneObject* o = m_Scene.Instantiate(*prefab, parent);
    m_Spawned[o] = std::string(prefabPath);
    return o;
}

void SceneObjectPool::Unspawn(SceneObject* object) {
    if (!object)
        return;
    auto it = m_Spawned.find(object);
    // An instance that is already parked has no record either, so unspawning it a second time
    // destroys it.
    if (it == m_Spawned.end()) {
        m_Scene.Destroy(object);
        return;
    }
    // Copied because erasing the entry destroys the string.
    std::string path = it->second;
    m_Spawned.erase(it);
    // An object about to be destroyed loses its record but must not be parked for reuse.
    if (object->PendingDestroy())
        return;
    object->SetActive(false);
    object->GetTransform().SetParent(&Root()->GetTransform(), false);
    object->SetActive(true); // active self; the parked root keeps it inactive in the hierarchy
    m_Free[path].push_back(object);
}

// Spawned instances and their records stay untouched, so they can still be given back afterwards.
void SceneObjectPool::Clear() {
    for (auto& [path, list] : m_Free)
        for (auto& h : list)
            if (h.Alive())
                m_Scene.Destroy(h.Get());
    m_Free.clear();
}

std::size_t SceneObjectPool::FreeCount(std::string_view prefabPath) const {
    auto it = m_Free.find(prefabPath);
    // Handles that died while parked are counted until Spawn or Clear removes them.
    return it == m_Free.end() ? 0 : it->second.size();
}

} // namespace tc
