/*
 * Ties the worker component types to the type names that prefabs use for them.
 */
#include "game/workers/WorkerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/workers/AnimationDectector.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/FellerReferenceCollector.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/SkinnedMeshRenderer.h"

namespace tc::game {

void RegisterWorkerComponents(ComponentRegistry& registry) {
    // The strings are keys in prefab data, so changing one breaks prefabs that use it even when
    // the class stays the same.
    registry.Register<FellerReferenceCollector>("FellerReferenceCollector");
    registry.Register<AnimationDectector>("AnimationDectector");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<SkinComponent>("SkinComponent");
    registry.Register<FellerCrowdManager>("FellerCrowdManager");
}

} // namespace tc::game
