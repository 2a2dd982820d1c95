#pragma once

namespace tc {

class ComponentRegistry;

// Registers the navigation components for prefabs: "NavAgent" and "NavCut".
void RegisterNavComponents(ComponentRegistry& registry);

} // namespace tc
