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

// A part laid by one clip of its own animator (a road, a path), with dust that shows only while
// it is being laid. Prefab fields: {"m_Clip": "<clip path>", "m_FXs": ["<path>", ...]}.
class Area02RoadAnimation : public AreaPartAnimation {
public:
    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

private:
    std::string m_ClipPath;
    std::vector<std::string> m_FxPaths;
    AnimatorClip m_Clip;
    std::vector<SceneObject*> m_FXs;
};

} // namespace tc::game
