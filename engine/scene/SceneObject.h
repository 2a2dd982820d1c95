#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace tc {

class Scene;

// A named object in the scene with a transform and components.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return m_Scene; }

    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activation runs Awake/OnEnable or OnDisable through the subtree.
    void SetActive(bool active);
    bool PendingDestroy() const { return m_PendingDestroy; }
    // Kept when the scene changes.
    bool Persistent() const { return m_Persistent; }
    void SetPersistent(bool persistent) { m_Persistent = persistent; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), true);
        return raw;
    }
    // Adds a component without running Awake yet (prefab building).
    Component* AttachDeferred(std::unique_ptr<Component> component) {
        return Attach(std::move(component), false);
    }

    template <typename T> T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_PendingDestroy)
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_PendingDestroy)
                out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* child : m_Transform.Children())
            if (auto* t = child->Object().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* child : m_Transform.Children())
            child->Object().template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T> T* GetComponentInParent() {
        for (Transform* t = &m_Transform; t; t = t->Parent())
            if (auto* c = t->Object().template GetComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Runs Awake and OnEnable on components attached with AttachDeferred, through the subtree.
    void AwakeDeferred();

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component, bool awakeNow);
    void OnParentChanged();
    // Recomputes the cached activity of this object and, where it changed, of its subtree.
    void RefreshActiveInHierarchy();
    // Activity found by walking up the hierarchy (the full-visit dispatch).
    bool WalkActiveInHierarchy() const;
    void OnSiblingOrderChanged() {}
    void PropagateActivation(bool becameActive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    Scene& m_Scene;
    std::string m_Name;
    std::string m_Tag;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    // Active itself and every ancestor active; kept by SetActive and re-parenting.
    bool m_ActiveInHierarchy = true;
    bool m_WasActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    bool m_Persistent = false;
};

} // namespace tc
