#pragma once

#include "engine/core/BigInteger.h"
#include "engine/scene/Handle.h"
#include "game/data/DefaultConfig.h"

#include <glm/vec3.hpp>

#include <memory>

namespace tc {
class Prefab;
}

namespace tc::game {

class Tree;
class TreeManager;
class VideoTreeLevel;

// Decides when and where the reward-video tree grows in the current area, holds the area's
// advance while it stands, and when it falls computes its bonus and has the level offer it.
class VideoTreeManager {
public:
    static constexpr float kSpawnDelay = 2.f;
    static constexpr float kResetSpawnTimer = 59.f;

    explicit VideoTreeManager(TreeManager& treeManager);
    ~VideoTreeManager();

    // Loads the template and the configuration, switches the spawn timer on.
    void OnInit();
    // Every frame while the crowd runs.
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Chooses the area's spot and starts growing a tree there; false without a spot, without a
    // current area or while a video tree is pending or standing.
    bool TrySpawnVideoTree(int areaIndex);
    // The video tree has fallen.
    void OnVideoTreeDeadListener();
    // The level is torn down: drops a pending or standing tree and offers it again soon.
    void ResetState();
    // The gold a watched video pays for the tree just felled; 0 without a level.
    BigInteger CalculateVideoTreeBonus() const;
    // The level that offers the bonus (set once by the level controller).
    void SetLevel(VideoTreeLevel* level) { m_Level = level; }

    bool CurrentHasVideoTree() const { return m_CurrentHasVideoTree; }
    const BigInteger& CurrentRewad() const { return m_CurrentRewad; }
    float VideoTreeSpawnTimer() const { return m_VideoTreeSpawnTimer; }
    bool SpawnTimerEnabled() const { return m_EnableVideoTreeSpawnTimer; }
    bool SpawnDelayRunning() const { return m_EnableSpawnDelay; }

    // The standing video tree; a worker takes it by clearing IsVideoTreeAvailable.
    Handle<Tree> CurrentVideoTree;
    bool IsVideoTreeAvailable = false;

private:
    TreeManager& m_TreeManager;
    VideoTreeLevel* m_Level = nullptr;
    std::shared_ptr<const Prefab> m_VideoTreePrefab;
    bool m_CurrentHasVideoTree = false;
    BigInteger m_CurrentRewad;
    float m_VideoTreeSpawnTimer = 0.f;
    bool m_EnableVideoTreeSpawnTimer = false;
    bool m_EnableSpawnDelay = false;
    float m_SpawnTimer = 0.f;
    glm::vec3 m_CachedSpawnPos{0.f};
    int m_CachedAreaIndex = 0;
    DefaultConfig m_DefaultConfig;
};

} // namespace tc::game
