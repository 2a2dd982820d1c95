#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace tc {

class NavGraph;

// Identifies a rectangular cut in the navigation mesh; 0 is none.
struct NavCutId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const NavCutId&) const = default;
};

// The rectangular cuts (truck roads) in the graph's tile cache. A cut is kept as the level's
// rectangle and handed to the tile cache as library boxes, split so that no box touches more
// tiles than the library cuts; changes are queued and the tiles rebuilt over the next updates.
// Cuts outlive graphs: a newly loaded graph is cut again.
class NavCutter {
public:
    // Tiles rebuilt for cut changes per update (Flush does them all).
    static constexpr int kMaxTileRebuildsPerUpdate = 32;

    explicit NavCutter(const NavGraph& graph) : m_Graph(graph) {}
    NavCutter(const NavCutter&) = delete;
    NavCutter& operator=(const NavCutter&) = delete;

    // Cuts a rectangle (world x–z axes, size along x and z) out of the mesh; returns its id. The
    // rectangle is widened by the agent radius, so agents keep clear of it the way they keep
    // clear of decoration.
    NavCutId Add(const glm::vec3& center, const glm::vec2& size);
    // Moves or resizes a cut; false for an unknown id.
    bool Set(NavCutId id, const glm::vec3& center, const glm::vec2& size);
    bool Remove(NavCutId id);
    bool Has(NavCutId id) const { return m_Cuts.count(id.value) > 0; }
    // Library boxes a cut is made of right now.
    int PieceCount(NavCutId id) const;
    bool Pending() const;
    // Hands queued changes to the tile cache and rebuilds at most tileBudget tiles.
    void Process(int tileBudget);

    // The graph went: its boxes went with it.
    void OnGraphCleared();
    // A new graph came: every cut is queued for it.
    void OnGraphLoaded();

private:
    struct Cut {
        glm::vec2 center{0.f};
        glm::vec2 size{0.f};
        std::vector<std::uint32_t> pieces; // dtObstacleRef of the submitted boxes
        std::uint32_t version = 0;
    };
    struct CutOp {
        enum class Kind { Add, Remove } kind;
        std::uint32_t cut = 0;
        std::uint32_t version = 0;
        std::uint32_t obstacle = 0;
        glm::vec2 min{0.f}; // the box of an Add
        glm::vec2 max{0.f};
    };

    void QueueCutPieces(std::uint32_t id, Cut& cut);
    void QueueCutRemoval(Cut& cut);
    void SplitCut(const glm::vec2& min, const glm::vec2& max,
                  std::vector<std::pair<glm::vec2, glm::vec2>>& out) const;

    const NavGraph& m_Graph;
    std::map<std::uint32_t, Cut> m_Cuts;
    std::deque<CutOp> m_CutOps;
    std::uint32_t m_NextCutId = 1;
    bool m_TileCacheBusy = false;
};

} // namespace tc
