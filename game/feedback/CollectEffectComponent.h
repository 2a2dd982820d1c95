#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tc {
class Prefab;
class Transform;
} // namespace tc

namespace tc::game {

enum class CollectEffectType : int { Coin = 0, Diamond = 1 };

// One burst of flying coins or diamonds: launched one by one, falling back under gravity, then
// flying along a curve to the amount counter. Done (callback run once) 0.7 s after the last one
// set off on its curve.
class CollectEffectCommand {
public:
    std::shared_ptr<const Prefab> m_ObjTemplate;
    int m_CachedSpawnCounts = 0;
    glm::vec3 m_StartPos{0.f};
    glm::vec3 m_EndPos{0.f};
    std::vector<glm::vec3> m_CoinMoveDir;
    std::vector<Handle<SceneObject>> m_DropCoins;
    std::vector<Handle<SceneObject>> m_AllCoins;
    float m_LaunchTimer = 0.f;
    bool IsDone = false;
    std::vector<glm::vec3> m_MovePath;
    // Seconds left; negative while not running.
    float m_CompleteTimer = -1.f;
    float m_SoundTimer = -1.f;
    bool m_FirstStartMove = false;
    std::optional<int> m_NumberCountSerialId;
    std::function<void()> m_OnComplateAction;
};

// Flying coins and diamonds on the UI, from a start point to the amount counter (positions in
// the local space of the forms, which the effect root shares). Prefab fields: the tuning values
// below by name, and {"coinTemplate": "CollectEffect/Coin", "diamondTemplate":
// "CollectEffect/Diamond"}.
class CollectEffectComponent : public FrameworkComponent {
public:
    static constexpr float CurveSeconds = 0.7f;

    float MaxRadius = 4.f;
    int PathCount = 3;
    float LaunchInterval = 0.1f;
    float RotSpeed = 10.f;
    float InitSpeed = 1000.f;
    float G = 2500.f;

    CollectEffectComponent();
    ~CollectEffectComponent() override;

    // Plays the type's sound and starts a burst of `count` pieces; onComplete runs once when the
    // burst is done or released.
    void ShowCollectEffect(CollectEffectType type, const glm::vec3& startPos, const glm::vec3& endPos,
                           int count, std::function<void()> onComplete);
    // Whether any burst is still running.
    bool HasEffect() const { return !m_CollectEffectCommandList.empty(); }
    // Ends every burst now, newest first; each pending callback runs once.
    void ReleaseAllCollectEffect();

    // One frame of every burst (Update calls it with the frame time).
    void Step(float dt);

    // The UI parent of the pieces (a full-screen canvas over the dialogs, made on first use).
    Transform* CollectEffectInstanceRoot();
    void SetCollectEffectInstanceRoot(Transform* root);
    const std::vector<std::unique_ptr<CollectEffectCommand>>& Commands() const {
        return m_CollectEffectCommandList;
    }

    // The curve from start to end through a randomly moved midpoint: PathCount points, the last
    // one the end (z as given).
    void CalcBezierPath(glm::vec2 start, glm::vec2 end, float z, float maxRadius,
                        std::vector<glm::vec3>& path);

    void Load(const PrefabFields& fields) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void LaunchOne(CollectEffectCommand& command);
    void StepCommand(CollectEffectCommand& command, float dt);
    void CompleteCommand(CollectEffectCommand& command);
    void ReleaseCommand(CollectEffectCommand& command);
    std::shared_ptr<const Prefab> Template(CollectEffectType type);
    float Uniform01();

    std::vector<std::unique_ptr<CollectEffectCommand>> m_CollectEffectCommandList;
    Handle<SceneObject> m_Root;
    std::string m_CoinTemplatePath = "CollectEffect/Coin";
    std::string m_DiamondTemplatePath = "CollectEffect/Diamond";
    std::shared_ptr<const Prefab> m_CoinTemplate;
    std::shared_ptr<const Prefab> m_DiamondTemplate;
    bool m_TemplatesLoaded = false;
    std::mt19937 m_Random{20240601u};
};

} // namespace tc::game
