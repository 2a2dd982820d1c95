#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/PrefabFields.h"
#include "game/craft/Schedule.h"

#include <string>
#include <vector>

namespace tc {
class SceneObject;
}

namespace tc::game {

class AreaPartAnimation;

// One craft area's scene: its parts in task order, each with its build animation, the delay at
// which it starts when the whole area plays, and the effect that marks it built.
// Prefab fields: {"m_AnimationConfigs": [{"animation": "<path of the part>", "delay": s,
// "finalFX": "<effect prefab>", "finalEffectDelay": s}, ...], "m_FinalFX": "<path of a particle
// object>", "m_FinalFXDelay": s, "m_Duration": s}.
class CraftArea : public Component {
public:
    struct AreaPartAnimationConfig {
        std::string animationPath;
        AreaPartAnimation* animation = nullptr;
        float delay = 0.f;
        std::string finalFX;
        float finalEffectDelay = 0.f;
    };

    void Load(const PrefabFields& fields) override;
    void Init(int areaIndex);
    void SetAreaPartState(int index, bool toStart);
    // One part just built: its animation, then its effect and sound.
    void Play(int index);
    // The whole area, part by part, closed by the area's own effect.
    void Play();
    float GetBuildAnimationDuration(int index) const;
    void ResetToStart();

    float Duration() const { return m_Duration; }
    int AreaIndex() const { return m_AreaIndex; }
    int PartCount() const { return static_cast<int>(m_AnimationConfigs.size()); }
    AreaPartAnimation* Part(int index) const;
    bool IsPlayingArea() const { return m_EnableSchedule && !m_Schedule.IsIdle(); }
    // The effect of the part built last, while it lives.
    SceneObject* PartEffect() const { return m_CachedFianlFX.Get(); }

protected:
    void Update() override;

private:
    void PlayFinalFX();
    void SpawnPartEffect();

    std::vector<AreaPartAnimationConfig> m_AnimationConfigs;
    std::string m_FinalFXPath;
    SceneObject* m_FinalFX = nullptr;
    float m_FinalFXDelay = 0.f;
    float m_Duration = 0.f;

    bool m_EnableSchedule = false;
    Schedule m_Schedule;
    std::vector<ScheduleTask> m_ScheduleTasks;
    int m_CurrentAreaPart = -1;
    Handle<SceneObject> m_CachedFianlFX;
    bool m_EnableAreaPartFinalFXDelay = false;
    float m_AreaPartFinalFXTimer = 0.f;
    int m_AreaIndex = -1;
};

} // namespace tc::game
