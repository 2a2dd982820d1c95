/*
 * Carries a list of material names from a prefab into the context's set of materials with
 * instancing disabled. The static call makes a copy of the prefab in the scene and runs the member
 * call on it, which does the inserting.
 */
#include "game/entry/GpuInstancingMaterialsManager.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void GpuInstancingMaterialsManager::Load(const PrefabFields& fields) {
    m_Materials = fields.Value("materials", std::vector<std::string>{});
}

void GpuInstancingMaterialsManager::Excute() {
    auto* context = GetScene().Service<EngineContext>();
    if (!context)
        return;
    for (auto& material : m_Materials)
        context->quality.instancingDisabled.insert(material);
}

void GpuInstancingMaterialsManager::Excute(EngineContext& context) {
    auto prefab = context.resources.LoadPrefab("GpuInstancingMaterials");
    // Without the asset nothing is switched off and no error is logged here; only a prefab lacking
    // the component is reported.
    if (!prefab)
        return;
    SceneObject* object = context.scene.Instantiate(*prefab);
    if (auto* manager = object->GetComponent<GpuInstancingMaterialsManager>())
        manager->Excute();
    else
        Log::Error("The asset 'GpuInstancingMaterials' has no GpuInstancingMaterialsManager component.");
}

} // namespace tc::game
