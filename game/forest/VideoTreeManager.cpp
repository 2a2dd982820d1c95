/*
 * Runs the video tree through its cycle with two timers. The spawn timer counts up to the
 * configured interval, then TrySpawnVideoTree reserves a spot and starts a short delay, after
 * which OnUpdate creates the tree. From the reservation until the tree's death
 * m_CurrentHasVideoTree stays set, and the tree manager does not leave the area while it is.
 * OnVideoTreeDeadListener clears it, works out the bonus, has the level offer it and starts the
 * interval again.
 */
#include "game/forest/VideoTreeManager.h"

#include "engine/core/Clock.h"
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
#include "game/forest/TreeManager.h"
#include "game/forest/VideoTreeLevel.h"
#include "game/save/PlayerData.h"

#include <glm/gtc/quaternion.hpp>

namespace tc::game {

VideoTreeManager::VideoTreeManager(TreeManager& treeManager) : m_TreeManager(treeManager) {}

VideoTreeManager::~VideoTreeManager() = default;

// Without the resource service there is no template, and TrySpawnVideoTree then refuses every
// attempt.
void VideoTreeManager::OnInit() {
    const auto* resources = m_TreeManager.GetScene().Service<Resources>();
    if (resources) {
        m_DefaultConfig = DefaultConfig::Load(*resources);
        m_VideoTreePrefab =
            resources->LoadPrefab(AssetUtility::GetTreeAsset(m_DefaultConfig.VideoTreeAssetName));
    }
    m_EnableVideoTreeSpawnTimer = true;
}

void VideoTreeManager::OnUpdate(float elapseSeconds, float) {
    // Stepped before the growth below, so a new tree's delay does not run in the frame that
    // creates it.
    if (Tree* tree = CurrentVideoTree.Get())
        tree->StepVideoTreeDeadDelay(elapseSeconds);

    // Stands ahead of the boss stage check further down, so a growth already begun still finishes.
    if (m_EnableSpawnDelay) {
        m_SpawnTimer += elapseSeconds;
        if (m_SpawnTimer > kSpawnDelay) {
            m_EnableSpawnDelay = false;
            SceneObject* object =
                m_VideoTreePrefab ? m_TreeManager.GetScene().Instantiate(*m_VideoTreePrefab, m_CachedSpawnPos,
                                                                         glm::quat(1.f, 0.f, 0.f, 0.f))
                                  : nullptr;
            Tree* tree = object ? object->GetComponent<Tree>() : nullptr;
            if (tree) {
                CurrentVideoTree = tree;
                tree->Initialize(&m_TreeManager, m_CachedAreaIndex, true);
                IsVideoTreeAvailable = true;
            } else {
                // Without a template nothing can grow: release the hold on the area, which may
                // have lost its last normal tree while it waited.
                if (object)
                    m_TreeManager.GetScene().Destroy(object);
                Log::Error("Video tree '{}' has no Tree to grow.", m_DefaultConfig.VideoTreeAssetName);
                // The flag has to be cleared before TryAdvanceArea, which would otherwise return
                // at once.
                m_CurrentHasVideoTree = false;
                m_EnableVideoTreeSpawnTimer = true;
                m_VideoTreeSpawnTimer = 0.f;
                m_TreeManager.TryAdvanceArea(m_CachedAreaIndex);
            }
        }
    }

    PlayerData* player = m_TreeManager.GetPlayerData();
    // The early return only pauses the spawn timer; its value is kept.
    if (m_TreeManager.NoActiveTrees() || (player && player->IsBossStageState()) ||
        !m_EnableVideoTreeSpawnTimer)
        return;
    m_VideoTreeSpawnTimer += elapseSeconds;
    const auto interval = static_cast<float>(m_DefaultConfig.VideoTreeInterval);
    if (m_VideoTreeSpawnTimer > interval) {
        if (TrySpawnVideoTree(player ? player->CurrentAreaIndex() : 0)) {
            m_EnableVideoTreeSpawnTimer = false;
            m_VideoTreeSpawnTimer = 0.f;
        } else {
            // Keeps a failed attempt from repeating every frame: with an interval of 60 the timer
            // goes back to 59, so the next try comes after about a second.
            m_VideoTreeSpawnTimer = interval - 1.f;
        }
    }
}

bool VideoTreeManager::TrySpawnVideoTree(int areaIndex) {
    const ForestLevel* level = m_TreeManager.Level();
    const LevelData* levelData = level ? level->ForestLevelData() : nullptr;
    if (!levelData || areaIndex < 0 || areaIndex >= static_cast<int>(levelData->areas.size()))
        return false;
    if (m_CurrentHasVideoTree || CurrentVideoTree.Alive() || !m_VideoTreePrefab)
        return false;
    glm::vec3 pos;
    if (!m_TreeManager.TryGetVideoTreePos(areaIndex, pos))
        return false;
    Log::Info("Video tree to grow in area {} at {:.1f} game s.", areaIndex,
              m_TreeManager.GetScene().GetClock().Time());
    m_EnableSpawnDelay = true;
    // Set at the reservation, not when the tree appears, so that the area cannot be left during
    // the delay and a second attempt is refused.
    m_CurrentHasVideoTree = true;
    m_CachedSpawnPos = pos;
    m_CachedAreaIndex = areaIndex;
    m_SpawnTimer = 0.f;
    return true;
}

void VideoTreeManager::OnVideoTreeDeadListener() {
    PlayerData* player = m_TreeManager.GetPlayerData();
    // In the boss stage the death changes nothing here: no bonus, and the flag and timers stay as
    // they are.
    if (player && player->IsBossStageState())
        return;
    m_CurrentHasVideoTree = false;
    CurrentVideoTree.Reset();
    // Computed before the offer, so CurrentRewad already holds this tree's gold when the level
    // opens its dialog.
    m_CurrentRewad = CalculateVideoTreeBonus();
    if (m_Level)
        m_Level->OfferVideoTreeBonus();
    else
        Log::Error("The video tree fell with no level to offer its bonus.");
    m_EnableVideoTreeSpawnTimer = true;
    m_VideoTreeSpawnTimer = 0.f;
}

BigInteger VideoTreeManager::CalculateVideoTreeBonus() const {
    return m_Level ? VideoTreeBonus::Calculate(m_Level->BonusInputs()) : BigInteger(0);
}

void VideoTreeManager::ResetState() {
    if (Tree* tree = CurrentVideoTree.Get())
        m_TreeManager.GetScene().Destroy(&tree->GetObject());
    CurrentVideoTree.Reset();
    // A successful spawn attempt switched this timer off; without this line no video tree would
    // come in the next level.
    m_EnableVideoTreeSpawnTimer = true;
    IsVideoTreeAvailable = false;
    // A player who lost a pending or standing tree gets the next one early: with an interval of
    // 60, a timer at 59 leaves about a second. Otherwise the time already counted carries over.
    if (m_CurrentHasVideoTree) {
        m_CurrentHasVideoTree = false;
        m_VideoTreeSpawnTimer = kResetSpawnTimer;
    }
    m_EnableSpawnDelay = false;
    m_SpawnTimer = 0.f;
}

} // namespace tc::game
