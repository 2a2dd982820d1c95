/*
 * Lends out character models and keeps returned ones for reuse. ShowSkin marks a model as in use
 * and hands it over; HideSkin takes it back, parks it inactive under this component and destroys
 * it when too many lie idle. Both work on the same item list, in which a model stays listed while
 * it is lent out.
 */
#include "game/workers/SkinComponent.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

// Passes each current value as the fallback, so a field left out of the prefab keeps its default.
void SkinComponent::Load(const PrefabFields& fields) {
    m_InstancePoolCapacity = fields.Value("instancePoolCapacity", m_InstancePoolCapacity);
    m_GameAnimatorController = fields.Value("gameController", m_GameAnimatorController);
    m_UIAnimatorController = fields.Value("uiController", m_UIAnimatorController);
}

// Removes entries whose model was destroyed while still listed. ShowSkin runs this before its
// search, because the search goes on to use the model behind a matching entry.
void SkinComponent::DropDead() {
    std::erase_if(m_Items, [](const SkinItemObject& item) { return !item.Target.Alive(); });
}

SceneObject* SkinComponent::ShowSkin(int id) {
    const DREntity* row = DataManager::GetDREntityByID(id);
    if (!row)
        return nullptr;
    DropDead();
    for (SkinItemObject& item : m_Items) {
        // Matches by asset name and not by id, so two entity rows with the same asset share their
        // idle models.
        if (item.InUse || item.Name != row->asset_name)
            continue;
        item.InUse = true;
        // Takes the model out from under this component, where HideSkin parked it.
        item.Target->GetTransform().SetParent(nullptr, false);
        item.Target->SetActive(true);
        return item.Target.Get();
    }
    Scene& scene = GetScene();
    auto* resources = scene.Service<Resources>();
    auto prefab =
        resources ? resources->LoadPrefab(AssetUtility::GetFellerSkinAsset(row->asset_name)) : nullptr;
    if (!prefab)
        return nullptr;
    SceneObject* model = scene.Instantiate(*prefab);
    // Listed as in use from the start, so a second request for the same asset cannot get this
    // model before it is returned.
    m_Items.push_back({row->asset_name, Handle<SceneObject>(model), true});
    return model;
}

// Without an animator or a library the model is still returned, with whatever controller it has.
SceneObject* SkinComponent::ShowSkin(int id, bool displayOnUI) {
    SceneObject* model = ShowSkin(id);
    if (!model)
        return nullptr;
    auto* animator = model->GetComponentInChildren<Animator>(true);
    auto* library = GetScene().Service<AnimationLibrary>();
    if (animator && library) {
        auto controller =
            library->Controller(displayOnUI ? m_UIAnimatorController : m_GameAnimatorController);
        // A reused model may carry the controller of its last use, in the level or in the
        // interface; it is replaced only when it differs.
        if (controller && animator->Controller() != controller.get())
            animator->SetController(std::move(controller));
    }
    return model;
}

void SkinComponent::HideSkin(SceneObject* model) {
    if (!model)
        return;
    auto it = std::find_if(m_Items.begin(), m_Items.end(),
                           [model](const SkinItemObject& item) { return item.Target.Is(model); });
    model->SetActive(false);
    model->GetTransform().SetParent(&GetTransform(), false);
    // A model that is not in the list has no entry to return to, so it is destroyed.
    if (it == m_Items.end()) {
        GetScene().Destroy(model);
        return;
    }
    // Must come before the count below, which then includes this model. With a capacity of 16, the
    // 17th idle model is the one destroyed, and its entry goes with it.
    it->InUse = false;
    // Keep at most the pool's capacity of idle models; releasing one destroys it.
    if (static_cast<int>(FreeCount()) > m_InstancePoolCapacity) {
        GetScene().Destroy(model);
        m_Items.erase(it);
    }
}

// Tests for life as well, since a destroyed model keeps its entry until the next DropDead.
std::size_t SkinComponent::FreeCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Items.begin(), m_Items.end(),
                      [](const SkinItemObject& item) { return !item.InUse && item.Target.Alive(); }));
}

std::size_t SkinComponent::InUseCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Items.begin(), m_Items.end(),
                      [](const SkinItemObject& item) { return item.InUse && item.Target.Alive(); }));
}

} // namespace tc::game
