/*
 * Manages tutorial forms by id, together with the mask and the root object they are created under.
 * Both getters go through EnsureRoot, which loads the layout once and fills in whatever has not
 * been set from outside. OpenGuide loads a form, records it and then calls OnOpen; HideGuide
 * removes the record and then calls OnClose. Component and transform pointers are stored next to
 * an object handle, and the handle decides whether the pointer may be used.
 */
#include "game/feedback/GuideComponent.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/DataManager.h"
#include "game/feedback/GuideFormBase.h"
#include "game/feedback/GuideMask.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc::game {

void RegisterGuideTypes(ComponentRegistry& registry) {
    registry.Register<GuideMask>("GuideMask");
}

void GuideComponent::Load(const PrefabFields& fields) {
    FrameworkComponent::Load(fields);
    m_GuideRootPrefab = fields.Value("guideRootPrefab", m_GuideRootPrefab);
}

void GuideComponent::Start() {
    FrameworkComponent::Start();
    EnsureRoot();
}

void GuideComponent::SetGuideMask(GuideMask* mask) {
    m_GuideMask = mask;
    // The handle notices when the mask's object is destroyed, which the raw pointer cannot;
    // CurrentGuideMask checks it first.
    m_GuideMaskObject = Handle<SceneObject>(mask ? &mask->GetObject() : nullptr);
    if (mask)
        mask->Init();
}

void GuideComponent::SetGuideInstanceRoot(Transform* root) {
    m_GuideInstanceRoot = root;
    m_GuideInstanceRootObject = Handle<SceneObject>(root ? &root->Object() : nullptr);
}

void GuideComponent::EnsureRoot() {
    // Nothing is loaded if both parts were supplied beforehand. After one attempt the layout is
    // not loaded again, even if it failed or its objects were destroyed later.
    if (m_RootTried || (m_GuideMaskObject.Alive() && m_GuideInstanceRootObject.Alive()))
        return;
    m_RootTried = true;
    Scene& scene = GetScene();
    const Resources* resources = scene.Service<Resources>();
    auto prefab = resources ? resources->LoadPrefab(m_GuideRootPrefab) : nullptr;
    if (!prefab)
        return;
    SceneObject* root = scene.Instantiate(*prefab);
    if (!root)
        return;
    root->SetPersistent(true);
    // A mask supplied through SetGuideMask wins over the one in the layout; the same holds for the
    // forms root below.
    if (!m_GuideMaskObject.Alive()) {
        Transform* mask = root->GetTransform().Find("Mask");
        GuideMask* m = mask ? mask->Object().GetComponent<GuideMask>() : nullptr;
        if (m)
            SetGuideMask(m);
        else
            Log::Error("Guide layout '{}' has no GuideMask named 'Mask'.", m_GuideRootPrefab);
    }
    if (!m_GuideInstanceRootObject.Alive()) {
        Transform* forms = root->GetTransform().Find("Forms");
        // Without a "Forms" child the forms go directly under the layout's top object.
        SetGuideInstanceRoot(forms ? forms : &root->GetTransform());
    }
}

GuideMask* GuideComponent::CurrentGuideMask() {
    EnsureRoot();
    return m_GuideMaskObject.Alive() ? m_GuideMask : nullptr;
}

Transform* GuideComponent::GuideInstanceRoot() {
    EnsureRoot();
    return m_GuideInstanceRootObject.Alive() ? m_GuideInstanceRoot : nullptr;
}

GuideFormBase* GuideComponent::OpenGuide(GuideFormID guideFormID, const std::any& userData) {
    // An entry whose object was destroyed does not count as open, so the id can be opened again
    // and the old entry is overwritten below.
    if (HasGuideForm(guideFormID)) {
        Log::Warning("Guide form {} is already open.", int(guideFormID));
        return GetGuideForm(guideFormID);
    }
    const DRGuideForm* row = DataManager::GetDrGuideFormById(int(guideFormID));
    if (!row)
        return nullptr;
    Scene& scene = GetScene();
    const Resources* resources = scene.Service<Resources>();
    // An asset name of "Move" would give "Guide/Move".
    std::string path = fmt::format("Guide/{0}", row->asset_name);
    auto prefab = resources ? resources->LoadPrefab(path) : nullptr;
    if (!prefab)
        return nullptr;
    // The root can be null when the layout did not load; the form is then created without a
    // parent.
    SceneObject* instance = scene.Instantiate(*prefab, GuideInstanceRoot());
    if (!instance)
        return nullptr;
    instance->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    instance->GetTransform().SetLocalScale(glm::vec3(1.0f));
    auto* form = instance->GetComponent<GuideFormBase>();
    if (!form) {
        Log::Error("Guide form '{}' has no guide behaviour.", path);
        // The form is not recorded yet, so destroying the instance leaves nothing to undo.
        scene.Destroy(instance);
        return nullptr;
    }
    // Recorded before OnOpen, so code run from there already finds the form through GetGuideForm
    // or can close it with HideGuide.
    m_ActiveGuideDic[guideFormID] = {Handle<SceneObject>(instance), form};
    form->OnOpen(userData);
    return form;
}

void GuideComponent::HideGuide(GuideFormID guideFormID, const std::any& userData) {
    auto it = m_ActiveGuideDic.find(guideFormID);
    if (it == m_ActiveGuideDic.end())
        return;
    // Copied because erasing invalidates the iterator. Erasing before OnClose means that a nested
    // HideGuide for this id does nothing and a nested OpenGuide is not refused.
    OpenGuideForm open = it->second;
    m_ActiveGuideDic.erase(it);
    // If the object is already gone, the form pointer dangles, so the entry is dropped without
    // calling OnClose.
    if (open.object.Alive())
        open.form->OnClose(userData);
}

bool GuideComponent::HasGuideForm(GuideFormID guideFormID) const {
    auto it = m_ActiveGuideDic.find(guideFormID);
    return it != m_ActiveGuideDic.end() && it->second.object.Alive();
}

GuideFormBase* GuideComponent::GetGuideForm(GuideFormID guideFormID) const {
    auto it = m_ActiveGuideDic.find(guideFormID);
    return it != m_ActiveGuideDic.end() && it->second.object.Alive() ? it->second.form : nullptr;
}

bool GuideComponent::IsGuideDone(const PreferenceStore& prefs, std::string_view key) {
    // The stored value is not read: MarkGuideDone writes 0, and that still counts as done.
    return prefs.HasKey(key);
}

void GuideComponent::MarkGuideDone(PreferenceStore& prefs, std::string_view key) {
    if (!prefs.HasKey(key))
        prefs.SetInt(key, 0);
}

} // namespace tc::game
