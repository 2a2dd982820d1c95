#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"

#include <random>
#include <string>
#include <vector>

namespace tc {

// Simple screen-space particles for forms (confetti, sparkles behind a reward): emitted from the
// element's rectangle with a rate and an opening burst, moving with speed and gravity, growing or
// shrinking and fading from the start colour to the end colour over their life. Steps with the
// unscaled clock so paused games still sparkle.
class UIParticleSystem : public Graphic, public UIUpdatable {
public:
    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_Playing; }
    std::size_t ParticleCount() const { return m_Particles.size(); }

    void UIUpdate(float dt) override;
    void Populate(UIMeshSink& sink, const UIRect& rect) override;
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, life, size, rotation, spin;
    };
    void Emit(int count);
    float Range(glm::vec2 range);

    std::string m_SpriteRef;
    const Sprite* m_Sprite = nullptr;
    std::vector<Particle> m_Particles;
    std::minstd_rand m_Random{1};
    int m_MaxParticles = 100;
    float m_Rate = 10.0f;
    int m_Burst = 0;
    float m_Duration = 1.0f;
    bool m_Loop = true;
    bool m_PlayOnEnable = true;
    glm::vec2 m_Life{1.0f, 1.5f};
    glm::vec2 m_Speed{100.0f, 200.0f};
    float m_Angle = 90.0f;  // degrees, 0 = right, 90 = up
    float m_Spread = 30.0f; // degrees either side
    glm::vec2 m_Gravity{0.0f, -300.0f};
    glm::vec2 m_StartSize{16.0f, 24.0f};
    float m_EndSizeFactor = 1.0f;
    glm::vec2 m_Spin{0.0f, 0.0f};
    glm::vec4 m_EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_Playing = false;
    float m_Time = 0.0f;
    float m_EmitDebt = 0.0f;
    UIRect m_LastRect;
};

} // namespace tc
