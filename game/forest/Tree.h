#pragma once

#include "engine/scene/Handle.h"
#include "game/forest/AttackableObject.h"
#include "game/forest/TreeData.h"
#include "game/forest/TreePartsInfo.h"

#include <glm/vec3.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tc {
class ClipPlayer;
class ParticleSystem;
class Prefab;
class Rigidbody;
class Transform;
} // namespace tc

namespace tc::game {

class TreeManager;
struct DRTree;

// What a worker reads of its tree; it stays valid after the tree's object is destroyed.
struct TreeRecord : AttackableRecord {
    bool isVideoTree = false;
    Handle<SceneObject> wood;
    glm::vec3 position{0.f};
};

// A tree of the forest. Every hit breaks pieces off (unparented, pushed out, put away after a
// while); the last hit fells it: once its pieces are put away the trunk becomes a log, and the
// tree object goes 0.5 s later, sometimes leaving a stump.
// Prefab fields: "m_Id" (tree row), "parts" (piece paths below the tree: pieces, then the trunk,
// then the stump), "originalTree" and "m_Container" (paths), "m_Animation" (path of the clip
// player, "" = the tree itself), "m_TreePartIdleDuration".
class Tree : public AttackableObject {
public:
    static constexpr float kRemoveDelay = 0.5f;
    static constexpr float kEffectIdleSeconds = 2.f;
    static constexpr float kVideoTreeDeadDelay = 0.5f;

    Tree();
    ~Tree() override;

    // Called once right after the tree object is created.
    void Initialize(TreeManager* treeManager, int chunkIndex, bool isVideoTree);
    void OnShow(std::shared_ptr<AttackableObjectData> data) override;
    void OnAttacked(SceneObject* attacker) override;
    void OnDead(SceneObject* attacker) override;
    // Hides the trunk and throws the log down beside the tree; returns the log.
    SceneObject* FallDown();
    // Death bookkeeping: the tree waits for its pieces, then falls.
    void InternalDead(SceneObject* attacker);
    // Shows the intact model (true) or the piece container (false).
    void SetOriginalModelState(bool active);
    // The video tree manager's death delay; returns true in the step the tree dies.
    bool StepVideoTreeDeadDelay(float elapseSeconds);

    void Load(const PrefabFields& fields) override;

    int Id() const { return m_Id; }
    int AreaIndex() const { return m_AreaIndex; }
    bool IsVideoTree() const { return TreeRecordRef().isVideoTree; }
    SceneObject* Wood() const { return TreeRecordRef().wood.Get(); }
    const TreeData* GetTreeData() const { return m_TreeData.get(); }
    const DRTree* Row() const { return m_DRTree; }
    int RemainPartStartIndex() const { return m_RemainPartStartIndex; }
    int PartCount() const { return static_cast<int>(parts.size()); }
    Rigidbody* Part(int index) const;
    std::size_t CachedBatchCount() const { return m_CachedTreePartsInfos.size(); }
    bool IsAttacked() const { return m_IsAttacked; }
    bool ReadyToRemove() const { return m_readyToRemove; }
    bool HasActiveEffects() const { return m_HasActivePrefab; }
    ClipPlayer* Animation() const { return m_Animation.Get(); }
    float TreePartIdleDuration() const { return m_TreePartIdleDuration; }
    std::shared_ptr<const TreeRecord> Record() const { return m_TreeRecord; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const TreeRecord& TreeRecordRef() const { return *m_TreeRecord; }
    void ResolveReferences();
    void PutAwayBatch(const TreePartsInfo& info);
    void PlayEffects();
    void DestroyEffects();
    void SpawnStump();
    float Now() const;

    int m_Id = 0;
    std::vector<std::string> m_PartPaths;
    std::string m_OriginalTreePath;
    std::string m_ContainerPath;
    std::string m_AnimationPath;
    bool m_ReferencesResolved = false;

    std::vector<Handle<Rigidbody>> parts;
    Handle<SceneObject> originalTree;
    Handle<SceneObject> m_Container;
    Handle<ClipPlayer> m_Animation;
    std::deque<TreePartsInfo> m_CachedTreePartsInfos;
    std::shared_ptr<TreeRecord> m_TreeRecord;
    std::shared_ptr<TreeData> m_TreeData;
    TreeManager* m_TreeManager = nullptr;
    int m_RemainPartStartIndex = 0;
    float m_TreePartIdleDuration = 2.f;
    int m_AreaIndex = 0;
    std::shared_ptr<const Prefab> m_FXLeafPrefab;
    std::shared_ptr<const Prefab> m_FXWoodPrefab;
    Handle<ParticleSystem> m_FXLeaf;
    Handle<ParticleSystem> m_FXWood;
    bool m_HasActivePrefab = false;
    float m_TimeOfLastChop = 0.f;
    bool m_StartDestoryDelay = false;
    float m_TimeOfDestoryDelayStart = 0.f;
    bool m_IsAttacked = false;
    const DRTree* m_DRTree = nullptr;
    bool m_EnableVideoTreeDeadDelayTimer = false;
    float m_VideoTreeDeadDelayTimer = 0.f;
    Handle<SceneObject> m_CachedAttacker;
    Handle<SceneObject> m_CurrentAttacker;
    bool m_readyToRemove = false;
    std::shared_ptr<const Prefab> m_WoodPrefab;
};

} // namespace tc::game
