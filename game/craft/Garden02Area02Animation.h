#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/AnimatorClip.h"
#include "game/craft/AreaPartAnimation.h"

#include <string>
#include <vector>

namespace tc {
class SceneObject;
}

namespace tc::game {

// A pair of bushes (left and right) that grow together, each by its own animator, with leaves
// flying while they grow. Prefab fields: {"m_LeftAnimator", "m_RightAnimator": "<path>",
// "m_LeftBushClip", "m_RightBushClip": "<clip path>", "m_FXs": [...]}.
class Garden02Area02Animation : public AreaPartAnimation {
public:
    static constexpr const char* LeftState = "anim_area02_decorateBushLeft";
    static constexpr const char* RightState = "anim_area02_decorateBushRight";

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

private:
    void Pose(bool toStart);

    std::string m_LeftPath, m_RightPath, m_LeftClipPath, m_RightClipPath;
    std::vector<std::string> m_FxPaths;
    AnimatorClip m_Left, m_Right;
    std::vector<SceneObject*> m_FXs;
};

} // namespace tc::game
