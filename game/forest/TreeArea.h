#pragma once

#include <glm/vec3.hpp>

namespace tc::game {

// The bookkeeping of one forest area: its slots in the tree manager's list (startIndex …
// startIndex + totalCount − 1, the first remainFreeCount of them not yet taken), the trees not
// yet felled, and where its video tree may grow.
struct TreeArea {
    int startIndex = 0;
    int totalCount = 0;
    int remainFreeCount = 0;
    int remainAliveCount = 0;
    bool hasDeadTree = false;
    glm::vec3 videoTreePos{0.f};
};

} // namespace tc::game
