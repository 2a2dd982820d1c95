#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class Resources;
class Scene;

// Pools prefab instances by resource path: Spawn reuses an inactive instance of the same
// prefab, Unspawn deactivates it and parks it under the pool's root.
class SceneObjectPool {
public:
    SceneObjectPool(Scene& scene, const Resources& resources, std::string rootName = "ObjectPool");

    // An active instance placed under the parent, or nullptr when the prefab is missing.
    SceneObject* Spawn(std::string_view prefabPath, Transform* parent = nullptr);
    // Puts the instance back; an instance that did not come from the pool is destroyed.
    void Unspawn(SceneObject* object);
    // Destroys every parked instance.
    void Clear();

    std::size_t FreeCount(std::string_view prefabPath) const;
    std::size_t SpawnedCount() const { return m_Spawned.size(); }

private:
    SceneObject* Root();

    Scene& m_Scene;
    const Resources& m_Resources;
    std::string m_RootName;
    Handle<SceneObject> m_Root;
    std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>> m_Free;
    std::map<const SceneObject*, std::string> m_Spawned;
};

} // namespace tc
