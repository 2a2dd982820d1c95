#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/forest/TreeArea.h"

#include <glm/vec3.hpp>

#include <climits>
#include <memory>
#include <vector>

namespace tc {
class Prefab;
class Transform;
} // namespace tc

namespace tc::game {

class ForestLevel;
class PlayerData;
class Tree;
class VideoTreeManager;
struct LevelData;

// The trees of the level, grouped by area in one list: spawns them, hands them out to workers,
// counts the felled ones and moves the level on to the next area or to its boss stage.
class TreeManager : public Component {
public:
    static constexpr int kNoArea = INT_MAX;
    // A felled tree this close to the truck lane (in x) marks where a video tree may grow.
    static constexpr float kVideoTreeLaneDistance = 7.f;

    TreeManager();
    ~TreeManager() override;

    // The level controller; without one the scene's ForestLevel service is used.
    void SetLevel(ForestLevel* level) { m_Level = level; }
    ForestLevel* Level() const;

    // Creates the video tree manager (once at start-up).
    void Initialize();
    // Builds the level's trees from the current level asset.
    void SpawnTrees();
    // Removes the level's trees.
    void ResetState();

    // Hands a free tree of the current area to a worker: nearest in x–z / smallest z; ties go to
    // the lower slot. nullptr when no area has a free tree.
    Tree* GetNearestTree(const glm::vec3& pos);
    Tree* GetNearestTreeOnZAxis();
    // The first area with a free tree, or -1.
    int GetCurrentTreeArea() const;
    // A tree reports its death.
    void OnTreeDeadListener(int chunkIndex, bool isVideoTree, const glm::vec3& treePos);
    bool TryGetVideoTreePos(int areaIndex, glm::vec3& treePos) const;
    // Moves on to the next area (or the boss stage) when the area has no living tree and no
    // video tree is pending or standing.
    void TryAdvanceArea(int chunkIndex);

    bool NoActiveTrees() const { return m_NoActiveTrees; }
    void SetNoActiveTrees(bool value) { m_NoActiveTrees = value; }
    int MinAreaIndex() const { return m_MinAreaIndex; }
    int TotalTreeCount() const { return static_cast<int>(m_Trees.size()); }
    tc::game::VideoTreeManager* VideoTreeManager() const { return m_VideoTreeManager.get(); }
    const std::vector<TreeArea>& TreeAreas() const { return m_TreeAreas; }
    // The tree in a slot of the list (nullptr once destroyed).
    Tree* TreeAt(int slot) const;
    Transform* TreeRoot() const;
    PlayerData* GetPlayerData() const;

private:
    int GenerateTrees(const LevelData& levelData, int zBoundCount);
    void ApplyVideoTreePlaceRule(int areaIndex, const glm::vec3& pos);
    template <typename Score> Tree* HandOut(Score score);

    ForestLevel* m_Level = nullptr;
    std::vector<Handle<Tree>> m_Trees;
    Handle<SceneObject> m_TreeRoot;
    std::vector<TreeArea> m_TreeAreas;
    const LevelData* m_LevelData = nullptr;
    std::vector<std::shared_ptr<const Prefab>> m_NormalTreePrefabs;
    bool m_NoActiveTrees = false;
    int m_MinAreaIndex = kNoArea;
    std::unique_ptr<tc::game::VideoTreeManager> m_VideoTreeManager;
};

} // namespace tc::game
