/*
 * Makes two component classes available to prefabs, each under the name that is passed with it.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/scene/ComponentRegistry.h"

namespace tc {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavAgent>("NavAgent");
    registry.Register<NavCut>("NavCut");
}

} // namespace tc
