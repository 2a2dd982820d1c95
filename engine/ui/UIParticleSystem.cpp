/*
 * Simulates particles in UI updates and draws them as rotated quads when the graphic is populated.
 * Enabling the component starts its updates and, if so set, calls Play; UIUpdate then moves the
 * live particles and emits new ones, while Populate only reads them. Emission picks positions
 * inside m_LastRect, which Play sets and each Populate refreshes, so new particles follow a
 * resized element.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIMeshSink.h"

#include <cmath>

namespace tc {

void UIParticleSystem::Load(const PrefabFields& fields) {
    Graphic::Load(fields);
    SetRaycastTarget(UIJson::Bool(fields, "raycastTarget", false));
    m_SpriteRef = UIJson::String(fields, "sprite", m_SpriteRef);
    // Counts are read as floats and cut to whole numbers, so 2.9 gives 2.
    m_MaxParticles = int(UIJson::Float(fields, "maxParticles", float(m_MaxParticles)));
    m_Rate = UIJson::Float(fields, "rate", m_Rate);
    m_Burst = int(UIJson::Float(fields, "burst", float(m_Burst)));
    m_Duration = UIJson::Float(fields, "duration", m_Duration);
    m_Loop = UIJson::Bool(fields, "loop", m_Loop);
    m_PlayOnEnable = UIJson::Bool(fields, "playOnEnable", m_PlayOnEnable);
    m_Life = UIJson::Vec2(fields, "life", m_Life);
    m_Speed = UIJson::Vec2(fields, "speed", m_Speed);
    m_Angle = UIJson::Float(fields, "angle", m_Angle);
    m_Spread = UIJson::Float(fields, "spread", m_Spread);
    m_Gravity = UIJson::Vec2(fields, "gravity", m_Gravity);
    m_StartSize = UIJson::Vec2(fields, "startSize", m_StartSize);
    m_EndSizeFactor = UIJson::Float(fields, "endSizeFactor", m_EndSizeFactor);
    m_Spin = UIJson::Vec2(fields, "spin", m_Spin);
    m_EndColor = UIJson::Color(fields, "endColor", m_EndColor);
    // A fixed seed repeats the same sequence after each load. Play does not seed again, so a
    // second run differs from the first.
    m_Random.seed(std::uint32_t(UIJson::Float(fields, "seed", 1.0f)));
}

void UIParticleSystem::Awake() {
    Graphic::Awake();
    UISystem* ui = UISystem::Of(GetScene());
    if (ui && !m_SpriteRef.empty())
        m_Sprite = ui->Sprites().Find(m_SpriteRef);
    if (m_Sprite)
        m_Sprite->Paint();
}

void UIParticleSystem::OnEnable() {
    StartUIUpdates(GetScene());
    if (m_PlayOnEnable)
        Play();
}

void UIParticleSystem::OnDisable() {
    StopUIUpdates(GetScene());
    Stop(true);
}

void UIParticleSystem::OnDestroy() {
    OnDisable();
}

// Restarts the clock and the emission debt but keeps particles still alive from an earlier run;
// they count towards the maximum when the burst is emitted.
void UIParticleSystem::Play() {
    m_Playing = true;
    m_Time = 0.0f;
    m_EmitDebt = 0.0f;
    m_LastRect = Rect()->Rect();
    Emit(m_Burst);
}

void UIParticleSystem::Stop(bool clear) {
    m_Playing = false;
    if (clear)
        m_Particles.clear();
}

float UIParticleSystem::Range(glm::vec2 range) {
    // Scales the draw to 0..1 with both ends possible, so a range with equal ends gives a
    // constant.
    float t = float(m_Random() - m_Random.min()) / float(m_Random.max() - m_Random.min());
    return range.x + (range.y - range.x) * t;
}

void UIParticleSystem::Emit(int count) {
    constexpr float kDeg = 3.14159265f / 180.0f;
    // Particles over the maximum are dropped, not put off, because the caller has already taken
    // them off the debt.
    for (int i = 0; i < count && int(m_Particles.size()) < m_MaxParticles; ++i) {
        Particle p;
        p.position = {Range({m_LastRect.x, m_LastRect.XMax()}), Range({m_LastRect.y, m_LastRect.YMax()})};
        float a = (m_Angle + Range({-m_Spread, m_Spread})) * kDeg;
        p.velocity = glm::vec2(std::cos(a), std::sin(a)) * Range(m_Speed);
        p.age = 0.0f;
        // The lower limit keeps the division by life in Populate away from zero.
        p.life = std::max(0.01f, Range(m_Life));
        p.size = Range(m_StartSize);
        p.rotation = Range({0.0f, 360.0f});
        p.spin = Range(m_Spin);
        m_Particles.push_back(p);
    }
}

void UIParticleSystem::UIUpdate(float dt) {
    for (auto& p : m_Particles) {
        p.age += dt;
        p.velocity += m_Gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing expired particles here keeps age / life below 1 when they are drawn.
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.life; });
    // Comes after the movement so that live particles finish their flight once emission has ended.
    if (!m_Playing)
        return;
    m_Time += dt;
    if (!m_Loop && m_Time >= m_Duration) {
        m_Playing = false;
        return;
    }
    // The fraction carries over between frames: rate 10 at dt 0.016 adds 0.16 a step, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    m_EmitDebt += m_Rate * dt;
    int n = int(m_EmitDebt);
    m_EmitDebt -= float(n);
    Emit(n);
}

void UIParticleSystem::Populate(UIMeshSink& sink, const UIRect& rect) {
    m_LastRect = rect;
    UITextureRef tex = m_Sprite ? m_Sprite->texture : UITextureRef{};
    glm::vec4 uv = m_Sprite ? m_Sprite->uv : glm::vec4(0, 0, 1, 1);
    const glm::vec2 tex4[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    constexpr float kDeg = 3.14159265f / 180.0f;
    for (const auto& p : m_Particles) {
        float t = p.age / p.life;
        // Size changes linearly with age: size 20 with end factor 0.5 is 15 at half life, so half
        // is 7.5.
        float half = p.size * (1.0f + (m_EndSizeFactor - 1.0f) * t) * 0.5f;
        float c = std::cos(p.rotation * kDeg) * half, s = std::sin(p.rotation * kDeg) * half;
        // The corners (-half, -half) to (-half, half), turned by the rotation, in the order
        // AddQuad expects.
        const glm::vec2 pos[4] = {p.position + glm::vec2(-c + s, -s - c),
                                  p.position + glm::vec2(c + s, s - c), p.position + glm::vec2(c - s, s + c),
                                  p.position + glm::vec2(-c - s, -s + c)};
        sink.AddQuad(tex, pos, tex4, glm::mix(Color(), m_EndColor, t));
    }
}

} // namespace tc
