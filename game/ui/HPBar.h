#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tc {
class Slider;
}

namespace tc::game {

// The boss's hit-point bar on the main menu: a 0..1 slider that glides from the last ratio to
// the new one in AnimationSeconds. Prefab field: {"slider": "<path to the Slider>"} ("" = here).
class HPBar : public Component {
public:
    static constexpr float AnimationSeconds = 0.3f;

    // Shows `fromHPRatio` at once, then glides to `toHPRatio`.
    void Refresh(float fromHPRatio, float toHPRatio);
    // One frame of the glide (Update calls it with the frame time).
    void Step(float elapseSeconds);

    float Value() const;
    bool IsRefreshing() const { return m_RefreshDisplay; }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Slider* m_HPBar = nullptr;
    std::string m_SliderPath;
    float m_CachedFromeValue = 0.f;
    float m_CachedTotValue = 0.f;
    bool m_RefreshDisplay = false;
    float m_SmoothTimer = 0.f;
};

} // namespace tc::game
