#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers the worker components for prefabs: "FellerReferenceCollector", "AnimationDectector",
// "SkinnedMeshRenderer", "SkinComponent" and "FellerCrowdManager".
void RegisterWorkerComponents(ComponentRegistry& registry);

} // namespace tc::game
