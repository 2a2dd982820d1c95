#pragma once

#include "game/craft/AnimatorClip.h"
#include "game/craft/SculptureAnimation.h"

#include <string>

namespace tc::game {

// A lamp inside a decoration part: a sculpture whose post rises by its skeletal build while its
// pool of light spreads on the ground by a clip of its own animator. Prefab fields: those of a
// sculpture and {"m_Animator": "<path>", "m_LampShadowClip": "<clip path>"}.
class LampAnimation : public SculptureAnimation {
public:
    static constexpr const char* ShadowState = "anim_area02_lamp";

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

private:
    std::string m_AnimatorPath;
    std::string m_ShadowClipPath;
    AnimatorClip m_Shadow;
};

} // namespace tc::game
