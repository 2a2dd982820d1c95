/*
 * Enters the boss tree, the normal tree and the tree manager in the component registry under their
 * prefab names.
 */
#include "game/forest/ForestComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/forest/BossTree.h"
#include "game/forest/Tree.h"
#include "game/forest/TreeManager.h"

namespace tc::game {

void RegisterForestComponents(ComponentRegistry& registry) {
    registry.Register<BossTree>("BossTree");
    registry.Register<Tree>("Tree");
    registry.Register<TreeManager>("TreeManager");
}

} // namespace tc::game
