/*
 * Declares a camera component whose shake is driven by one number: callers set the trauma, and a
 * coroutine on the component does the rest over the following frames.
 */
#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tc::game {

// Shakes its camera with smooth noise while trauma lasts; trauma decays by itself and the
// camera eases back to its rest pose.
class PerlinCameraShake : public Component {
public:
    void Load(const PrefabFields& fields) override;

    float Trauma() const { return _trauma; }
    // Replaces the current trauma, it doesn't add to it; values outside 0 to 1 are clamped.
    void SetTrauma(float value) { OnNewTrauma(value); }
    bool ShakeJobRunning() const { return _shakeJobRunning; }
    bool CanShake() const;

    // Applied to each axis of the position separately, not to the distance.
    static constexpr float VECTOR_EQUALITY_TOLERANCE = 0.001f;
    static constexpr float DURATION_DECAY = 0.3f;
    static constexpr float FREQUENCY_DECAY = 0.3f;

protected:
    void Start() override;

private:
    void OnNewTrauma(float value);
    float GetPerlin(float seed) const;
    Routine ShakeRoutine();
    bool AnyTranslation() const;
    bool AnyRotation() const;

    float _frequency = 30.f;
    float _translationMasterMagnitude = 1.f;
    bool _translateAxisX = true, _translateAxisY = true, _translateAxisZ = false;
    float _translateAxisXMultiplier = 1.f, _translateAxisYMultiplier = 1.f, _translateAxisZMultiplier = 1.f;
    float _rotationMasterMagnitude = 15.f;
    bool _rotateAxisX = true, _rotateAxisY = true, _rotateAxisZ = true;
    float _rotateAxisXMultiplier = 1.f, _rotateAxisYMultiplier = 1.f, _rotateAxisZMultiplier = 1.f;
    // A higher value ends a shake sooner; it scales the trauma lost per second.
    float _decay = 2.f;
    float _trauma = 0.f;

    // The local pose that offsets are applied to, taken in Start and again at each OnNewTrauma.
    glm::vec3 _originalCamPosition{0.f};
    glm::quat _originalCamRotation{1.f, 0.f, 0.f, 0.f};
    bool _shakeJobRunning = false;
    float _sharedSamplingPoint = 0.f;
    bool m_Started = false;
};

} // namespace tc::game
