/*
 * Binds the name "ParticleSystem" to the class of that name in the registry.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace tc {

void RegisterParticleComponents(ComponentRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem");
}

} // namespace tc
