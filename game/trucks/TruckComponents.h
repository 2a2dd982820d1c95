#pragma once

namespace tc {
class ComponentRegistry;
}

namespace tc::game {

// Registers "Truck" and "WoodCarrier" for prefabs.
void RegisterTruckComponents(ComponentRegistry& registry);

} // namespace tc::game
