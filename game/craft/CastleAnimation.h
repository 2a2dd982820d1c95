#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/AreaPartAnimation.h"
#include "game/craft/SkeletonBuild.h"

#include <string>

namespace tc {
class SceneObject;
}

namespace tc::game {

// A skeletal building that idles once built (a flag waving, a lamp swinging), with an optional
// effect object shown some time into the build. Prefab fields: {"m_Skeleton": "<path>",
// "m_BuildAnimation": "build", "m_IdleAnimation": "idle", "m_Effect": "<path or absent>",
// "m_EffectDelay": seconds}.
class CastleAnimation : public AreaPartAnimation {
public:
    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

    bool IsIdling() const;

protected:
    void Update() override;

private:
    void SetEffectShown(bool shown);

    std::string m_SkeletonPath;
    std::string m_BuildAnimation = "build";
    std::string m_IdleAnimation = "idle";
    std::string m_EffectPath;
    float m_EffectDelay = 0.f;
    SkeletonBuild m_CastleAnimationState;
    SceneObject* m_Effect = nullptr;
    bool m_HasEffect = false;
    bool m_EnableEffectDelay = false;
    float m_EffectTimer = 0.f;
    // The built pose is shown for one frame before the idle loop takes over.
    bool m_IdleNextFrame = false;
};

} // namespace tc::game
