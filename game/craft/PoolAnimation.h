#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/TableAnimation.h"

namespace tc {
class SceneObject;
}

namespace tc::game {

// A skeletal part whose particle object comes on 2 s into the build (a fountain's water) and
// stays on once built. Prefab fields: those of TableAnimation and {"m_fx": "<path>"}.
class PoolAnimation : public TableAnimation {
public:
    static constexpr float EffectDelay = 2.f;

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

protected:
    void Update() override;

private:
    void SetEffectShown(bool shown);

    std::string m_FxPath;
    SceneObject* m_fx = nullptr;
    bool m_EnableDelay = false;
    float m_DelayTimer = 0.f;
};

} // namespace tc::game
