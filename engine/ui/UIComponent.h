#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIGroup.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class SceneObject;
class UIForm;
class Resources;

// The UI form manager: named groups with depths under one root canvas, forms opened from layout
// assets by asset name into a group with a fresh serial id, single-instance checks for callers,
// pause of covered forms, refocus and close. Loading is synchronous: a form is open when
// OpenUIForm returns. Closed instances are kept (inactive) and reused by the next opening of the
// same asset. Fields: { "groups": [ { "name": "Default", "depth": 0 } ], "groupHelperType":
// "UGuiGroupHelper", "instanceCapacity": 4 }.
class UIComponent : public FrameworkComponent {
public:
    ~UIComponent() override;

    bool AddUIGroup(std::string name, int depth = 0);
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    // Changes a group's depth; its helper and forms follow.
    void SetUIGroupDepth(std::string_view name, int depth);

    // Opens the layout at assetName ("UI/UIForms/X") in a group; the serial id, or nothing when
    // the group or the asset is missing or the asset has no form logic (logged).
    std::optional<int> OpenUIForm(const std::string& assetName, std::string_view groupName, int priority = 0,
                                  bool pauseCoveredUIForm = false, const std::any& userData = {});
    // Builds a closed instance of a form ahead of its first opening (layout instantiated, OnInit
    // run), so that opening costs no load; true when one is ready. Opening it later runs the same
    // steps as opening any kept instance.
    bool PrepareUIForm(const std::string& assetName, std::string_view groupName);
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(std::string_view assetName) const;
    std::vector<UIForm*> GetUIForms(std::string_view assetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    // Forms load synchronously, so nothing is ever still loading.
    bool IsLoadingUIForm(std::string_view /*assetName*/) const { return false; }
    bool IsLoadingUIForm(int /*serialId*/) const { return false; }
    bool IsValidUIForm(const UIForm* form) const;

    void CloseUIForm(int serialId, const std::any& userData = {});
    void CloseUIForm(UIForm* form, const std::any& userData = {});
    void CloseAllLoadedUIForms(const std::any& userData = {});
    // Brings an open form to the top of its group.
    void RefocusUIForm(UIForm* form, const std::any& userData = {});

    // Steps every group's forms (not the paused ones). Runs in the UI stage of the frame.
    void UpdateForms(float elapseSeconds, float realElapseSeconds);

    // The root canvas every group lives under.
    SceneObject* InstanceRoot() const { return m_Root.Get(); }
    void SetGroupHelperType(std::string type) { m_HelperType = std::move(type); }
    void SetResources(const Resources* resources) { m_Resources = resources; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SceneObject* EnsureRoot();
    void Recycle(UIForm* form);

    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<std::pair<std::string, int>> m_PendingGroups;
    std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>> m_Cache;
    Handle<SceneObject> m_Root;
    const Resources* m_Resources = nullptr;
    std::string m_HelperType;
    int m_Serial = 0;
    int m_InstanceCapacity = 4;
    ListenerHandle m_HookId;
    bool m_ShuttingDown = false;
};

} // namespace tc
