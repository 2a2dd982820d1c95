/*
 * Opens, closes and caches forms for a set of named groups. Load only records settings; Awake
 * builds the root canvas and the groups and hooks UpdateForms into the UI stage. An opening takes
 * a cached or new instance, runs UIForm::Init, adds it to its group, opens it and lets the group's
 * Refresh settle depth, cover and pause. Closing removes the form from the group first and ends in
 * Recycle, which caches or destroys the instance.
 */
#include "engine/ui/UIComponent.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIForm.h"
#include "engine/ui/UIFormLogic.h"
#include "engine/ui/UIGroupHelper.h"
#include "engine/ui/UIJson.h"

#include <nlohmann/json.hpp>

namespace tc {

UIComponent::~UIComponent() = default;

void UIComponent::Load(const PrefabFields& fields) {
    // Groups are only queued here: creating them needs the scene, and the helper type they use is
    // read further down.
    if (const nlohmann::json* it = fields.Find("groups"); it && it->is_array())
        for (const auto& g : *it)
            m_PendingGroups.emplace_back(UIJson::String(g, "name"), int(UIJson::Float(g, "depth", 0.0f)));
    m_HelperType = UIJson::String(fields, "groupHelperType", m_HelperType);
    m_InstanceCapacity = int(UIJson::Float(fields, "instanceCapacity", float(m_InstanceCapacity)));
}

void UIComponent::Awake() {
    FrameworkComponent::Awake();
    // Resources given through SetResources before this point win over the scene's service.
    if (!m_Resources)
        m_Resources = GetScene().Service<Resources>();
    EnsureRoot();
    for (auto& [name, depth] : m_PendingGroups)
        AddUIGroup(name, depth);
    m_PendingGroups.clear();
    // Without an EngineContext nothing is hooked, and the forms are stepped only when UpdateForms
    // is called from elsewhere.
    if (auto* ctx = GetScene().Service<EngineContext>())
        m_HookId = ctx->AddStageHook(FrameStage::UI, [this, ctx] {
            UpdateForms(ctx->clock.DeltaTime(), ctx->clock.UnscaledDeltaTime());
        });
}

void UIComponent::OnDestroy() {
    m_ShuttingDown = true;
    for (auto& group : m_Groups) {
        // A copy, because Remove erases from the group's own vector during the loop. Going
        // backwards closes the top form first.
        auto forms = group->UIForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            // No Refresh follows, so the forms underneath get no OnReveal or OnResume while
            // everything shuts down.
            group->Remove(*it);
            (*it)->Close(true, {});
            (*it)->m_Group = nullptr; // the groups go with this component
        }
    }
    // An instance built by PrepareUIForm waits in the cache with its group pointer set. It is
    // cleared here because UIForm::OnDestroy reads that pointer, and the groups may be gone by
    // then.
    for (auto& [asset, cached] : m_Cache)
        for (auto& handle : cached)
            if (auto* object = handle.Get())
                if (auto* form = object->GetComponent<UIForm>())
                    form->m_Group = nullptr;
    // The hooked lambda captures this, so the hook must not outlive the component.
    m_HookId.Reset();
    if (SceneObject* root = m_Root.Get())
        GetScene().Destroy(root);
    FrameworkComponent::OnDestroy();
}

SceneObject* UIComponent::EnsureRoot() {
    if (SceneObject* root = m_Root.Get())
        return root;
    SceneObject* root = GetScene().CreateObject("UI Form Instances");
    root->SetPersistent(true);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    m_Root = root;
    return root;
}

bool UIComponent::AddUIGroup(std::string name, int depth) {
    // Names must be unique: GetUIGroup returns the first match, so a second group of the same name
    // could not be reached.
    if (name.empty() || HasUIGroup(name)) {
        Log::Error("UI group '{}' can't be added: empty name or already there.", name);
        return false;
    }
    SceneObject* object =
        GetScene().CreateObject(fmt::format("UI Group - {}", name), &EnsureRoot()->GetTransform());
    auto* rt = object->AddComponent<RectTransform>();
    rt->Stretch();
    // A helper is optional. An unknown or unsuitable type is logged, and the group is still added
    // with a null helper.
    UIGroupHelper* helper = nullptr;
    if (!m_HelperType.empty()) {
        if (auto component = GetScene().Registry().Create(m_HelperType)) {
            helper = dynamic_cast<UIGroupHelper*>(component.get());
            if (helper) {
                // Ownership moves to the object while helper stays a plain pointer to the
                // component. It is awake before the UIGroup constructor calls SetDepth on it.
                object->AttachDeferred(std::move(component));
                object->AwakeDeferred();
            } else {
                Log::Error("'{}' is not a UI group helper.", m_HelperType);
            }
        } else {
            Log::Error("Unknown UI group helper type '{}'.", m_HelperType);
        }
    }
    m_Groups.push_back(std::make_unique<UIGroup>(std::move(name), depth, object, helper));
    return true;
}

UIGroup* UIComponent::GetUIGroup(std::string_view name) const {
    for (const auto& g : m_Groups)
        if (g->Name() == name)
            return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& g : m_Groups)
        out.push_back(g.get());
    return out;
}

// An unknown name is ignored without a log.
void UIComponent::SetUIGroupDepth(std::string_view name, int depth) {
    if (UIGroup* g = GetUIGroup(name))
        g->SetDepth(depth);
}

std::optional<int> UIComponent::OpenUIForm(const std::string& assetName, std::string_view groupName,
                                           int /*priority*/, bool pauseCoveredUIForm,
                                           const std::any& userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        Log::Error("UI group '{}' does not exist.", groupName);
        return std::nullopt;
    }
    SceneObject* instance = nullptr;
    bool isNew = false;
    // Takes the most recently closed instance first and throws away handles whose object has died.
    // With [live, dead] the dead one is popped, then the live one is used and the list ends up
    // empty.
    if (auto it = m_Cache.find(assetName); it != m_Cache.end()) {
        while (!it->second.empty() && !instance) {
            instance = it->second.back().Get();
            it->second.pop_back();
        }
    }
    if (instance) {
        // The instance may have been closed or prepared in another group, so it moves under the
        // requested one.
        instance->GetTransform().SetParent(&group->Object()->GetTransform(), false);
    } else {
        auto prefab = m_Resources ? m_Resources->LoadPrefab(assetName) : nullptr;
        if (!prefab) {
            Log::Error("Open UI form failure, asset name '{}'.", assetName);
            return std::nullopt;
        }
        instance = GetScene().Instantiate(*prefab, &group->Object()->GetTransform());
        isNew = true;
    }
    if (!instance->GetComponent<UIFormLogic>()) {
        Log::Error("UI form '{}' has no form logic.", assetName);
        GetScene().Destroy(instance);
        return std::nullopt;
    }
    auto* form = instance->GetComponent<UIForm>();
    if (!form)
        form = instance->AddComponent<UIForm>();
    // Counting starts at 1, which leaves 0 for forms that are prepared or recycled. An opening
    // that failed above uses up no id.
    int serialId = ++m_Serial;
    // OnInit runs in here for a new instance only, before the group lists the form.
    form->Init(serialId, assetName, group, pauseCoveredUIForm, isNew, userData);
    // Laid out after OnInit, so OnOpen sees rectangles that include its changes.
    if (auto* rt = instance->GetComponent<RectTransform>())
        rt->UpdateLayoutRecursive();
    // Added before Open so that OnOpen can already find the form through the manager. Refresh
    // comes last and covers or pauses the forms below once OnOpen has run.
    group->Add(form);
    form->Open(userData);
    group->Refresh();
    return serialId;
}

// Fails without logging. An open form or a live cached instance of the asset counts as ready, so
// repeated calls don't pile up instances.
bool UIComponent::PrepareUIForm(const std::string& assetName, std::string_view groupName) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group)
        return false;
    if (HasUIForm(assetName))
        return true;
    if (auto it = m_Cache.find(assetName); it != m_Cache.end())
        for (const auto& kept : it->second)
            if (kept.Alive())
                return true;
    auto prefab = m_Resources ? m_Resources->LoadPrefab(assetName) : nullptr;
    if (!prefab)
        return false;
    SceneObject* instance = GetScene().Instantiate(*prefab, &group->Object()->GetTransform());
    if (!instance->GetComponent<UIFormLogic>()) {
        GetScene().Destroy(instance);
        return false;
    }
    auto* form = instance->GetComponent<UIForm>();
    if (!form)
        form = instance->AddComponent<UIForm>();
    // As a first opening does it: initialised in its group, before it joins it.
    form->Init(0, assetName, group, false, true, {});
    // The form keeps its group pointer and serial id 0 while it waits. OpenUIForm later calls Init
    // again with isNew false, so OnInit isn't repeated.
    instance->SetActive(false);
    m_Cache[assetName].emplace_back(instance);
    return true;
}

UIForm* UIComponent::GetUIForm(int serialId) const {
    for (const auto& g : m_Groups)
        if (UIForm* f = g->GetUIForm(serialId))
            return f;
    return nullptr;
}

// Groups are searched in the order they were added, not by depth, and each from its bottom form
// up. With several instances open, the first one met is returned.
UIForm* UIComponent::GetUIForm(std::string_view assetName) const {
    for (const auto& g : m_Groups)
        if (UIForm* f = g->GetUIForm(assetName))
            return f;
    return nullptr;
}

std::vector<UIForm*> UIComponent::GetUIForms(std::string_view assetName) const {
    std::vector<UIForm*> out;
    for (const auto& g : m_Groups)
        for (UIForm* f : g->UIForms())
            if (f->AssetName() == assetName)
                out.push_back(f);
    return out;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (const auto& g : m_Groups)
        out.insert(out.end(), g->UIForms().begin(), g->UIForms().end());
    return out;
}

// Only compares pointers and doesn't read the form, so a pointer to a form that is already
// destroyed can be tested too.
bool UIComponent::IsValidUIForm(const UIForm* form) const {
    if (!form)
        return false;
    for (const auto& g : m_Groups)
        if (g->Contains(form))
            return true;
    return false;
}

void UIComponent::CloseUIForm(int serialId, const std::any& userData) {
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Log::Error("Can not find UI form '{}'.", serialId);
        return;
    }
    CloseUIForm(form, userData);
}

void UIComponent::CloseUIForm(UIForm* form, const std::any& userData) {
    if (!IsValidUIForm(form)) {
        Log::Error("Can not close a UI form that is not open.");
        return;
    }
    UIGroup* group = form->Group();
    // Once removed, the form fails IsValidUIForm, so a second close from inside OnClose is
    // refused. Recycle must stay last because it may destroy the object.
    group->Remove(form);
    form->Close(m_ShuttingDown, userData);
    group->Refresh();
    Recycle(form);
}

void UIComponent::Recycle(UIForm* form) {
    std::string asset = form->AssetName();
    form->Recycle();
    auto& cached = m_Cache[asset];
    // Dead handles go first so they don't use up capacity, which counts per asset. With capacity 4
    // and four handles, one of them dead, three remain and this instance is kept; with four live
    // ones it is destroyed.
    std::erase_if(cached, [](const Handle<SceneObject>& h) { return !h.Alive(); });
    if (int(cached.size()) < m_InstanceCapacity)
        cached.emplace_back(&form->GetObject());
    else
        GetScene().Destroy(&form->GetObject());
}

void UIComponent::CloseAllLoadedUIForms(const std::any& userData) {
    // Walks a snapshot and checks each form again, since a close handler may have closed others.
    // Forms opened by those handlers aren't in the snapshot and stay open.
    for (UIForm* form : GetAllLoadedUIForms())
        if (IsValidUIForm(form))
            CloseUIForm(form, userData);
}

void UIComponent::RefocusUIForm(UIForm* form, const std::any& userData) {
    if (!IsValidUIForm(form)) {
        Log::Error("Can not refocus a UI form that is not open.");
        return;
    }
    form->Group()->Refocus(form);
    // Refresh runs before the form's own Refocus, so by OnRefocus it has been revealed and, unless
    // the group is paused, resumed.
    form->Group()->Refresh();
    form->Refocus(userData);
}

void UIComponent::UpdateForms(float elapseSeconds, float realElapseSeconds) {
    // Goes by index because a form's update may add a group and reallocate the vector. The groups
    // themselves are held by pointer and don't move.
    for (std::size_t i = 0; i < m_Groups.size(); ++i)
        m_Groups[i]->Update(elapseSeconds, realElapseSeconds);
}

} // namespace tc
