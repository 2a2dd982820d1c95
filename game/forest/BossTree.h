#pragma once

#include "engine/scene/Handle.h"
#include "game/data/SoundId.h"
#include "game/forest/AttackableObject.h"
#include "game/forest/BossSurroundMode.h"
#include "game/forest/TreeData.h"
#include "game/forest/TreePartsInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tc {
class ParticleSystem;
class Rigidbody;
} // namespace tc

namespace tc::game {

class BossTreeLevel;
struct DRBossTree;

// The big tree of a theme's last level. Workers take spots around it and chop it once every
// normal tree is down; when it dies it bursts into its pieces, thirty golden coins jump out and
// fly to the gold counter, the first one pays the boss reward and the last one ends the level.
// Prefab fields: "m_Id" (boss row), "parts" and "originalTree" (paths), "m_SurroundCount",
// "m_CoinAreaRange" [x, z], "testMode", "m_BossSurroundMode" (0 circle, 1 polygon, 2 custom),
// "radius", "m_Center", "m_Polygon" and "m_CustomPoints" (paths of child objects),
// "treePartIdleDuration".
class BossTree : public AttackableObject {
public:
    static constexpr int kCoinCount = 30;
    static constexpr float kIdleEffectStopRatio = 0.3f;
    static constexpr SoundId kDeathSoundId = SoundId::BossDeath;
    static constexpr SoundId kCoinFlySoundId = SoundId::BossPiecesFall;
    static constexpr const char* kCoinAsset = "GoldenCoin";
    static constexpr const char* kTestEffectAsset = "Effect/fx_bossshuqilang";

    BossTree();
    ~BossTree() override;

    // Keeps the level and shows the intact model.
    void Initialize(BossTreeLevel* level);
    void OnShow(std::shared_ptr<AttackableObjectData> data) override;
    void OnAttacked(SceneObject* attacker) override;
    void OnDead(SceneObject* attacker) override;
    void SetOriginalModelState(bool active);

    // Hands the next spot to a worker: false when the layout has no more. A custom spot also
    // sets the facing the worker keeps there.
    bool GetTargetPos(glm::vec3& spot, int& layerCount, glm::quat* customFacing);

    int SurroundCount() const { return m_SurroundCount; }
    BossSurroundMode SurroundMode() const { return m_BossSurroundMode; }
    int OccupiedCount() const { return m_CurrentOccupiedCount; }
    bool HasHPBar() const { return hasHPBar; }
    bool IsIdleEffectPlaying() const;
    int PartCount() const { return static_cast<int>(parts.size()); }
    int RemainPartStartIndex() const { return m_RemainPartStartIndex; }
    std::size_t CachedBatchCount() const { return m_CachedTreePartsInfos.size(); }
    const glm::vec3& CoinTargetPos() const { return coinTargetPos; }
    const DRBossTree* Row() const { return m_DRBossTree; }

    void Load(const PrefabFields& fields) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResolveReferences();
    void ReleaseParts(SceneObject* attacker);
    void SpawnCoins();
    void PutAwayBatch(const TreePartsInfo& info);

    int m_Id = 0;
    std::vector<std::string> m_PartPaths;
    std::string m_OriginalTreePath;
    std::vector<std::string> m_PolygonPaths;
    std::vector<std::string> m_CustomPointPaths;
    bool m_ReferencesResolved = false;

    std::vector<Handle<Rigidbody>> parts;
    Handle<SceneObject> originalTree;
    std::vector<Handle<SceneObject>> m_Polygon;
    std::vector<Handle<SceneObject>> m_CustomPoints;
    int m_SurroundCount = 50;
    glm::vec2 m_CoinAreaRange{6.f, 4.f};
    bool testMode = false;
    BossSurroundMode m_BossSurroundMode = BossSurroundMode::Circle;
    float radius = 3.f;
    glm::vec3 m_Center{0.f};
    float treePartIdleDuration = 5.f;

    std::deque<TreePartsInfo> m_CachedTreePartsInfos;
    std::shared_ptr<TreeData> m_TreeData;
    int m_RemainPartStartIndex = 0;
    BossTreeLevel* m_GameManager = nullptr;
    bool hasHPBar = false;
    glm::vec3 coinTargetPos{0.f};
    Handle<ParticleSystem> fx_BossIdle;
    Handle<SceneObject> m_IdleEffectRoot;
    const DRBossTree* m_DRBossTree = nullptr;
    int m_CurrentOccupiedCount = 0;
};

} // namespace tc::game
