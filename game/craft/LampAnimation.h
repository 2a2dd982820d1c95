#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"
#include "game/craft/AnimatorClip.h"
#include "game/craft/SkeletonBuild.h"

#include <string>

namespace tc::game {

// A lamp inside a decoration part: its post rises by a skeletal build while its pool of light
// spreads on the ground by a clip of its own animator. Prefab fields: {"m_Skeleton": "<path>",
// "m_BuildAnimation": "build", "m_Animator": "<path>", "m_LampShadowClip": "<clip path>"}.
class LampAnimation : public Component {
public:
    static constexpr const char* ShadowState = "anim_area02_lamp";

    void Load(const PrefabFields& fields) override;
    void Init();
    void Play();
    void ResetToStart();
    void ResetToEnd();

private:
    std::string m_SkeletonPath;
    std::string m_BuildAnimation = "build";
    std::string m_AnimatorPath;
    std::string m_ShadowClipPath;
    SkeletonBuild m_LampleAnimationState;
    AnimatorClip m_Shadow;
};

} // namespace tc::game
