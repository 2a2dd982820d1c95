#pragma once

namespace tc {

class ComponentRegistry;

// Registers the particle components under their prefab names ("ParticleSystem").
void RegisterParticleComponents(ComponentRegistry& registry);

} // namespace tc
