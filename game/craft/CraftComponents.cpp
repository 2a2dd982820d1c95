/*
 * Registers the area and its part animations under the names by which prefabs refer to them.
 */
#include "game/craft/CraftComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/craft/Area01DecorationAnimation.h"
#include "game/craft/Area02DecorationAnimation.h"
#include "game/craft/Area02RoadAnimation.h"
#include "game/craft/CastleAnimation.h"
#include "game/craft/CraftArea.h"
#include "game/craft/Garden01Area02Animation.h"
#include "game/craft/Garden02Area02Animation.h"
#include "game/craft/LampAnimation.h"
#include "game/craft/PoolAnimation.h"
#include "game/craft/SculptureAnimation.h"
#include "game/craft/TableAnimation.h"

namespace tc::game {

// Has to run before a prefab that uses these names is instantiated. Only concrete classes are
// listed: AreaPartAnimation has pure virtual methods and cannot be created, yet CraftArea finds
// the parts through that base. A new part animation needs its own line here, and its string has to
// match the component name written in the prefabs.
void RegisterCraftComponents(ComponentRegistry& registry) {
    registry.Register<CraftArea>("CraftArea");
    registry.Register<CastleAnimation>("CastleAnimation");
    registry.Register<TableAnimation>("TableAnimation");
    registry.Register<PoolAnimation>("PoolAnimation");
    registry.Register<Area02RoadAnimation>("Area02RoadAnimation");
    registry.Register<Garden02Area02Animation>("Garden02Area02Animation");
    registry.Register<Garden01Area02Animation>("Garden01Area02Animation");
    registry.Register<Area01DecorationAnimation>("Area01DecorationAnimation");
    registry.Register<Area02DecorationAnimation>("Area02DecorationAnimation");
    registry.Register<SculptureAnimation>("SculptureAnimation");
    registry.Register<LampAnimation>("LampAnimation");
}

} // namespace tc::game
