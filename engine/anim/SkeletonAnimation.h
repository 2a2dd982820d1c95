#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace tc {

class AnimationClip;
class ClipBinding;
class SkeletonData;

// A 2D skeletal decoration: its AnimationState advances every frame (after the game's own
// updates) and poses the bones below the object, even while frozen at time scale 0.
// Prefab fields: {"skeleton": "<asset path>", "animation": "<name>", "loop": true, "timeScale": 1}.
class SkeletonAnimation : public Component {
public:
    static constexpr int kExecutionOrder = 1000;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Load(const PrefabFields& fields) override;

    void SetSkeleton(std::shared_ptr<const SkeletonData> skeleton);
    AnimationState& State() { return m_State; }
    const AnimationState& State() const { return m_State; }

    // Advances by dt seconds and poses; Update calls it with the frame time.
    void Step(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    ClipBinding& Binding(const AnimationClip& clip);

    AnimationState m_State;
    std::string m_SkeletonPath;
    std::string m_StartAnimation;
    bool m_StartLoop = true;
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBinding>> m_Bindings;
};

} // namespace tc
