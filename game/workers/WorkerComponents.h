#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers the worker components for prefabs: "FellerReferenceCollector", "AnimationDectector",
// "SkinnedMeshRenderer" and "SkinComponent".
void RegisterWorkerComponents(ComponentRegistry& registry);

} // namespace tc::game
