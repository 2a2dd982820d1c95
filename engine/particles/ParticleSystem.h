#pragma once

#include "engine/core/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"

#include <optional>
#include <span>
#include <vector>

namespace tc {

// A particle effect, simulated on the scaled game clock whether or not anything draws it.
// Playing runs the emission timeline: after startDelay it emits at emissionRate and fires its
// bursts for duration seconds, then starts over when looping. Live particles age, fall with the
// physics world's gravity times gravityModifier, and die at the end of their lifetime, also
// after Stop. Play, Stop, Clear and IsAlive act on child systems too unless told otherwise.
class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    const ParticleSettings& Settings() const { return m_Settings; }
    // Replaces the description; live particles keep the values they started with.
    void SetSettings(ParticleSettings settings);

    // Starts the timeline from 0 unless it is already playing.
    void Play(bool withChildren = true);
    // Ends emission; live particles run out unless cleared.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not (up to maxParticles).
    void Emit(int count);

    // The timeline runs (from Play until Stop, or until a one-shot has emitted and its
    // particles are gone).
    bool IsPlaying() const { return m_Playing; }
    // Playing, past the start delay and inside the duration (always, when looping).
    bool IsEmitting() const;
    // Playing or with live particles, here or (withChildren) in an active child system.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    // Seconds since Play, start delay included.
    float PlaybackTime() const { return m_Elapsed; }

    std::span<const Particle> Particles() const { return m_Particles; }
    bool SimulatesInWorld() const { return m_Settings.simulationSpace == SimulationSpace::World; }
    // Maps particle positions to world space: identity in world space, the emitter's
    // local-to-world matrix in local space.
    glm::mat4 SimulationToWorld() const;
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances by dt seconds (Update passes the scaled frame time).
    void Simulate(float dt);

    // Reads the ParticleSettings fields of a prefab entry.
    void Load(const PrefabFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitOne();
    void Emission(float from, float to);
    glm::vec3 Gravity() const;
    std::vector<ParticleSystem*> Family(bool withChildren);
    Random& Source();

    ParticleSettings m_Settings;
    // The system's own source when the settings give a seed.
    std::optional<Random> m_OwnRandom;
    std::vector<Particle> m_Particles;
    float m_Elapsed = 0.f;
    float m_RateRemainder = 0.f;
    bool m_Playing = false;
    // Started by playOnAwake and not yet advanced: new settings decide again whether to play.
    bool m_AutoPlayed = false;
};

} // namespace tc
