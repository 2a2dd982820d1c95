/*
 * Keeps the level's trees in one list ordered by area, so an area owns a contiguous run of slots.
 * SpawnTrees instantiates the trees from the level data and then lays out those runs; HandOut
 * gives a tree to a worker by swapping it out of the free front part of its run, and
 * OnTreeDeadListener counts the deaths and lets TryAdvanceArea move the level on. Free and living
 * trees are counted apart: a tree leaves the free count when handed out and the living count when
 * it dies. ResetState takes the level down again.
 */
#include "game/forest/TreeManager.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/data/AssetUtility.h"
#include "game/data/LevelData.h"
#include "game/forest/ForestLevel.h"
#include "game/forest/Tree.h"
#include "game/forest/VideoTreeManager.h"
#include "game/save/PlayerData.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tc::game {

namespace {
constexpr const char* kTreeRootName = "Tree Root";
}

TreeManager::TreeManager() = default;
TreeManager::~TreeManager() = default;

ForestLevel* TreeManager::Level() const {
    return m_Level ? m_Level : GetScene().Service<ForestLevel>();
}

PlayerData* TreeManager::GetPlayerData() const {
    ForestLevel* level = Level();
    return level ? level->ForestPlayerData() : nullptr;
}

// The video tree manager keeps a reference to this object, so it is owned here and goes with it.
// The methods below test the pointer and also work before this call.
void TreeManager::Initialize() {
    m_VideoTreeManager = std::make_unique<tc::game::VideoTreeManager>(*this);
    m_VideoTreeManager->OnInit();
}

Transform* TreeManager::TreeRoot() const {
    SceneObject* root = m_TreeRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

Tree* TreeManager::TreeAt(int slot) const {
    return slot >= 0 && slot < TotalTreeCount() ? m_Trees[static_cast<std::size_t>(slot)].Get() : nullptr;
}

void TreeManager::SpawnTrees() {
    ForestLevel* level = Level();
    m_LevelData = level ? level->ForestLevelData() : nullptr;
    if (!m_LevelData) {
        Log::Error("TreeManager: no level data to spawn trees from.");
        return;
    }
    const LevelData& levelData = *m_LevelData;
    // The root outlives ResetState, so a later level reuses it; a child of that name already in
    // the scene is taken before a new one is made.
    if (!m_TreeRoot.Alive()) {
        Transform* existing = GetTransform().Find(kTreeRootName);
        m_TreeRoot = existing ? &existing->Object() : GetScene().CreateObject(kTreeRootName, &GetTransform());
    }

    const auto* resources = GetScene().Service<Resources>();
    // One entry per name, null where loading was not possible, so that treePrefabIndex of the
    // spawn data keeps pointing at the right entry.
    m_NormalTreePrefabs.clear();
    for (auto& name : levelData.normalTreePrefabNames)
        m_NormalTreePrefabs.push_back(resources ? resources->LoadPrefab(AssetUtility::GetTreeAsset(name))
                                                : nullptr);

    // Totals must start at zero, because GenerateTrees raises them tree by tree.
    m_TreeAreas.assign(levelData.areas.size(), TreeArea{});
    m_Trees.clear();

    m_MinAreaIndex = GenerateTrees(levelData, static_cast<int>(levelData.areaBoundZ.size()));

    // Runs after generation, when the totals are final. Areas with 3, 0 and 2 trees get the start
    // slots 0, 3 and 3.
    int start = 0;
    for (auto& area : m_TreeAreas) {
        area.startIndex = start;
        area.remainFreeCount = area.remainAliveCount = area.totalCount;
        start += area.totalCount;
    }
}

// Walks the spawn entries in stored order with an area index c that never falls, which is what
// keeps the list grouped by area. Returns the lowest area that received a tree, or kNoArea when
// none was created.
int TreeManager::GenerateTrees(const LevelData& levelData, int zBoundCount) {
    PlayerData* player = GetPlayerData();
    const int progress = player ? player->NormalTreeProgress() : 0;
    int c = 0;
    int m = kNoArea;
    for (std::size_t i = 0; i < levelData.normalTreeSpawnDatas.size(); ++i) {
        const TreeSpawnData& entry = levelData.normalTreeSpawnDatas[i];
        const glm::vec3 pos(entry.position.x, 0.f, entry.position.y);
        // The step takes effect after this entry and is one area at most. With a single bound at
        // 10, trees at z 8, 12 and 14 go to areas 0, 0 and 1.
        int next = c;
        // The first tree beyond a bound still belongs to the area before it.
        if (zBoundCount > 0 && c < zBoundCount && pos.z > levelData.areaBoundZ[static_cast<std::size_t>(c)])
            next = c + 1;
        if (c >= static_cast<int>(m_TreeAreas.size())) {
            Log::Warning("Tree entry {} lies in area {}, beyond the level's {} areas.", i, c,
                         m_TreeAreas.size());
            // The added area has no entry in the level data, so ApplyVideoTreePlaceRule ignores
            // it.
            m_TreeAreas.resize(static_cast<std::size_t>(c) + 1);
        }

        // Progress counts entries from the front: at 5, entries 0 to 4 create no tree but still
        // move the area index and may still mark a video tree spot.
        if (static_cast<int>(i) < progress) {
            // Felled and delivered before the level was last left.
            ApplyVideoTreePlaceRule(c, pos);
        } else {
            const auto index = static_cast<std::size_t>(entry.treePrefabIndex);
            const Prefab* prefab = entry.treePrefabIndex >= 0 && index < m_NormalTreePrefabs.size()
                                       ? m_NormalTreePrefabs[index].get()
                                       : nullptr;
            SceneObject* object = prefab ? GetScene().Instantiate(*prefab, TreeRoot()) : nullptr;
            Tree* tree = object ? object->GetComponent<Tree>() : nullptr;
            // A failed entry is left out of the totals too, so totals and list slots stay in step.
            if (!tree) {
                Log::Error("Tree entry {} has no tree template at index {}.", i, entry.treePrefabIndex);
                if (object)
                    GetScene().Destroy(object);
            } else {
                object->GetTransform().SetLocalPosition(pos);
                object->GetTransform().SetLocalEulerAngles(glm::vec3(0.f, entry.rotation, 0.f));
                m_TreeAreas[static_cast<std::size_t>(c)].totalCount += 1;
                tree->Initialize(this, c, false);
                m_Trees.emplace_back(tree);
                m = std::min(m, c);
            }
        }
        c = next;
    }
    return m;
}

// The first tree that qualifies fixes the area's spot, and later ones don't move it. With the lane
// at x = 2, a tree at x = 9 is exactly 7 away and counts; one at 9.5 does not.
void TreeManager::ApplyVideoTreePlaceRule(int areaIndex, const glm::vec3& pos) {
    if (areaIndex < 0 || areaIndex >= static_cast<int>(m_TreeAreas.size()) || !m_LevelData)
        return;
    TreeArea& area = m_TreeAreas[static_cast<std::size_t>(areaIndex)];
    if (area.hasDeadTree || areaIndex >= static_cast<int>(m_LevelData->areas.size()))
        return;
    const float laneX = m_LevelData->areas[static_cast<std::size_t>(areaIndex)].truckTargetPos.x;
    if (std::abs(pos.x - laneX) <= kVideoTreeLaneDistance) {
        area.hasDeadTree = true;
        area.videoTreePos = pos;
    }
}

// Goes by free trees, not living ones: once an area is fully handed out, workers move on to the
// next while its last trees are still being cut.
int TreeManager::GetCurrentTreeArea() const {
    for (std::size_t i = 0; i < m_TreeAreas.size(); ++i)
        if (m_TreeAreas[i].remainFreeCount > 0)
            return static_cast<int>(i);
    return -1;
}

// Picks the free tree with the lowest score in the current area and takes it out of the free
// range. Slots whose tree has been destroyed are passed over.
template <typename Score> Tree* TreeManager::HandOut(Score score) {
    const int a = GetCurrentTreeArea();
    if (a < 0)
        return nullptr;
    TreeArea& area = m_TreeAreas[static_cast<std::size_t>(a)];
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (int slot = area.startIndex; slot < area.startIndex + area.remainFreeCount; ++slot) {
        Tree* tree = TreeAt(slot);
        if (!tree)
            continue;
        const float s = score(tree->GetTransform().Position());
        // Strictly smaller: on a tie the lower slot keeps it.
        if (s < bestScore) {
            bestScore = s;
            best = slot;
        }
    }
    if (best < 0)
        return nullptr;
    // The taken tree trades places with the last free one, so the free slots stay contiguous
    // without moving the rest. With start 3, 4 free and the best in slot 4, the count drops to 3,
    // slots 4 and 6 swap, and 3 to 5 remain free.
    area.remainFreeCount -= 1;
    const auto last = static_cast<std::size_t>(area.startIndex + area.remainFreeCount);
    std::swap(m_Trees[static_cast<std::size_t>(best)], m_Trees[last]);
    return m_Trees[last].Get();
}

Tree* TreeManager::GetNearestTree(const glm::vec3& pos) {
    return HandOut([&](const glm::vec3& p) {
        // The squared distance orders trees just as the distance does, so no root is needed.
        const float dx = p.x - pos.x;
        const float dz = p.z - pos.z;
        return dx * dx + dz * dz;
    });
}

Tree* TreeManager::GetNearestTreeOnZAxis() {
    return HandOut([](const glm::vec3& p) { return p.z; });
}

void TreeManager::OnTreeDeadListener(int chunkIndex, bool isVideoTree, const glm::vec3& treePos) {
    if (chunkIndex < 0 || chunkIndex >= static_cast<int>(m_TreeAreas.size())) {
        Log::Error("A tree of area {} died outside the level's {} areas.", chunkIndex, m_TreeAreas.size());
        return;
    }
    TreeArea& area = m_TreeAreas[static_cast<std::size_t>(chunkIndex)];
    // A video tree is not in the list and so never lowers the living count. Its manager has to
    // hear of the death before TryAdvanceArea below, which stays put as long as
    // CurrentHasVideoTree is true.
    if (isVideoTree) {
        if (m_VideoTreeManager)
            m_VideoTreeManager->OnVideoTreeDeadListener();
    } else {
        area.remainAliveCount -= 1;
        ApplyVideoTreePlaceRule(chunkIndex, treePos);
    }
    TryAdvanceArea(chunkIndex);
}

// Also called by the video tree manager when a pending tree could not be grown, since the area's
// last normal tree may have died in the meantime.
void TreeManager::TryAdvanceArea(int chunkIndex) {
    if (chunkIndex < 0 || chunkIndex >= static_cast<int>(m_TreeAreas.size()))
        return;
    const TreeArea& area = m_TreeAreas[static_cast<std::size_t>(chunkIndex)];
    if (area.remainAliveCount > 0 || (m_VideoTreeManager && m_VideoTreeManager->CurrentHasVideoTree()))
        return;

    // Searches from the first area, not from the one just cleared, so the boss stage waits until
    // no area has a living tree.
    auto alive = std::find_if(m_TreeAreas.begin(), m_TreeAreas.end(),
                              [](const TreeArea& a) { return a.remainAliveCount > 0; });
    ForestLevel* level = Level();
    if (alive == m_TreeAreas.end()) {
        m_NoActiveTrees = true;
        if (level)
            level->EnterBossStage();
        return;
    }
    PlayerData* player = GetPlayerData();
    const int next = static_cast<int>(alive - m_TreeAreas.begin());
    // The first area with living trees is already the current one, so nothing moves: for example,
    // area 1 is cleared while area 0 is current and still has trees.
    if (player && next == player->CurrentAreaIndex())
        return;
    if (player)
        player->SetCurrentAreaIndex(chunkIndex + 1);
    if (level) {
        level->TruckLeave(chunkIndex);
        level->AddNewTruck(chunkIndex + 1);
    }
}

bool TreeManager::TryGetVideoTreePos(int areaIndex, glm::vec3& treePos) const {
    // Written before the checks, so the caller gets zero rather than an old value when the result
    // is false.
    treePos = glm::vec3(0.f);
    if (areaIndex < 0 || areaIndex >= static_cast<int>(m_TreeAreas.size()))
        return false;
    const TreeArea& area = m_TreeAreas[static_cast<std::size_t>(areaIndex)];
    if (!area.hasDeadTree)
        return false;
    treePos = area.videoTreePos;
    return true;
}

void TreeManager::ResetState() {
    m_NormalTreePrefabs.clear();
    m_TreeAreas.clear();
    // Trees handed to workers are still in the list and are destroyed as well. The video tree is
    // not, so its own manager removes it below.
    for (auto& tree : m_Trees)
        if (Tree* t = tree.Get())
            GetScene().Destroy(&t->GetObject());
    m_Trees.clear();
    m_LevelData = nullptr;
    m_NoActiveTrees = false;
    if (m_VideoTreeManager)
        m_VideoTreeManager->ResetState();
}

} // namespace tc::game
