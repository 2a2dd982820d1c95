#pragma once

namespace tc {

// How a level's ground is voxelised into a navigation mesh. The runtime reads the values a graph
// was baked with from the graph itself, so these only matter to the baker.
struct NavBakeSettings {
    float cellSize = 0.2f;   // x–z size of a voxel
    float cellHeight = 0.2f; // y size of a voxel
    int tileCells = 64;      // tile edge in voxels (at most 255: the tile cache stores it in a byte)
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float maxEdgeError = 1.3f; // contour simplification, in voxels
};

} // namespace tc
