#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers the craft area scene and every part animation for prefabs.
void RegisterCraftComponents(ComponentRegistry& registry);

} // namespace tc::game
