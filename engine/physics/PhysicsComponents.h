#pragma once

namespace tc {

class ComponentRegistry;

// Registers the physics components under their prefab names ("Rigidbody").
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace tc
