#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers the forest components for prefabs: "Tree" and "TreeManager".
void RegisterForestComponents(ComponentRegistry& registry);

} // namespace tc::game
