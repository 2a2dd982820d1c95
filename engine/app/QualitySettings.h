#pragma once

#include <set>
#include <string>

namespace tc {

// Render quality switches that start-up may lower on weak devices; the renderer reads them.
struct QualitySettings {
    int antiAliasing = 4;
    // Materials that must be drawn without GPU instancing.
    std::set<std::string> instancingDisabled;
};

} // namespace tc
