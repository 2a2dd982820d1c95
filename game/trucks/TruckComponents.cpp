/*
 * Ties the prefab names "Truck" and "WoodCarrier" to their component types, so that prefabs can
 * ask for them by name.
 */
#include "game/trucks/TruckComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/trucks/Truck.h"
#include "game/trucks/WoodCarrier.h"

namespace tc::game {

void RegisterTruckComponents(ComponentRegistry& registry) {
    registry.Register<Truck>("Truck");
    registry.Register<WoodCarrier>("WoodCarrier");
}

} // namespace tc::game
