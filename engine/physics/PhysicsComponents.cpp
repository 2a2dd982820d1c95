/*
 * Makes Rigidbody creatable from prefab data by entering it in the component registry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace tc {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
}

} // namespace tc
