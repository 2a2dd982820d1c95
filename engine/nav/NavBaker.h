#pragma once

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGraphFormat.h"
#include "engine/nav/NavLevelInput.h"

#include <optional>
#include <string>

namespace tc {

// Voxelises a level's ground with Recast, cuts the decoration footprints out (widened by the
// agent radius, like every wall), and packs each tile into a compressed tile-cache layer.
class NavBaker {
public:
    // The graph, or nothing with *error set.
    static std::optional<NavGraphData> Bake(const NavLevelInput& level, const NavBakeSettings& settings,
                                            std::string* error);
};

} // namespace tc
