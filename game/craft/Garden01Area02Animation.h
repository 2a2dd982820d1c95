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

// Four bushes or trees in two pairs: the top pair grows first, the bottom pair 0.8 s later, each
// pair with its own leaves. Prefab fields: {"m_TopLeftAnimator", "m_TopRightAnimator",
// "m_BottomLeftAnimator", "m_BottomRightAnimator": "<path>", "m_TopBushClip",
// "m_BottonBushClip": "<clip path>", "m_TopFXs", "m_BottomFXs": [...]}.
class Garden01Area02Animation : public AreaPartAnimation {
public:
    static constexpr const char* TopState = "anim_area02_bush02";
    static constexpr const char* BottomState = "anim_area02_bush";
    static constexpr float BottomDelay = 0.8f;

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

    bool IsBottomStarted() const { return m_BottomStarted; }

protected:
    void Update() override;

private:
    void Pose(bool toStart);

    std::string m_TopLeftPath, m_TopRightPath, m_BottomLeftPath, m_BottomRightPath;
    std::string m_TopClipPath, m_BottomClipPath;
    std::vector<std::string> m_TopFxPaths, m_BottomFxPaths;
    AnimatorClip m_TopLeft, m_TopRight, m_BottomLeft, m_BottomRight;
    std::vector<SceneObject*> m_TopFXs, m_BottomFXs;
    bool m_EnableDelay = false;
    float m_DelayTimer = 0.f;
    bool m_BottomStarted = false;
};

} // namespace tc::game
