/*
 * Turns a trauma value between 0 and 1 into a camera shake. OnNewTrauma stores the value and the
 * pose to shake around, then starts a coroutine if none is running and the settings allow
 * movement. That coroutine samples noise once per frame for each active axis, offsets the stored
 * pose and lowers the trauma until it reaches 0, then eases the camera back and ends. Trauma given
 * before Start is only kept, and Start sets it going.
 */
#include "game/camera/PerlinCameraShake.h"

#include "engine/core/Clock.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc::game {

namespace {
// Each axis reads the noise at its own first coordinate while all share the second, so the axes
// don't move in step.
constexpr float kTranslationXSeed = 100.f, kTranslationYSeed = 200.f, kTranslationZSeed = 300.f;
constexpr float kRotationXSeed = 400.f, kRotationYSeed = 500.f, kRotationZSeed = 600.f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // The second test avoids dividing by a length near 0 when maxStep is smaller still.
    if (len <= maxStep || len < 1e-7f)
        return to;
    return from + d / len * maxStep;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so abs picks the shorter angle; the
    // clamp keeps rounding from pushing the value outside what acos accepts.
    float dot = std::clamp(std::abs(glm::dot(from, to)), 0.f, 1.f);
    float angle = glm::degrees(2.f * std::acos(dot));
    if (angle <= maxDegrees || angle < 1e-4f)
        return to;
    // Slerp takes a fraction of the way: 5 degrees allowed out of 30 is 1/6.
    return glm::slerp(from, to, maxDegrees / angle);
}
} // namespace

void PerlinCameraShake::Load(const PrefabFields& f) {
    _frequency = f.Value("_frequency", _frequency);
    _translationMasterMagnitude = f.Value("_translationMasterMagnitude", _translationMasterMagnitude);
    _translateAxisX = f.Value("_translateAxisX", _translateAxisX);
    _translateAxisY = f.Value("_translateAxisY", _translateAxisY);
    _translateAxisZ = f.Value("_translateAxisZ", _translateAxisZ);
    _translateAxisXMultiplier = f.Value("_translateAxisXMultiplier", _translateAxisXMultiplier);
    _translateAxisYMultiplier = f.Value("_translateAxisYMultiplier", _translateAxisYMultiplier);
    _translateAxisZMultiplier = f.Value("_translateAxisZMultiplier", _translateAxisZMultiplier);
    _rotationMasterMagnitude = f.Value("_rotationMasterMagnitude", _rotationMasterMagnitude);
    _rotateAxisX = f.Value("_rotateAxisX", _rotateAxisX);
    _rotateAxisY = f.Value("_rotateAxisY", _rotateAxisY);
    _rotateAxisZ = f.Value("_rotateAxisZ", _rotateAxisZ);
    _rotateAxisXMultiplier = f.Value("_rotateAxisXMultiplier", _rotateAxisXMultiplier);
    _rotateAxisYMultiplier = f.Value("_rotateAxisYMultiplier", _rotateAxisYMultiplier);
    _rotateAxisZMultiplier = f.Value("_rotateAxisZMultiplier", _rotateAxisZMultiplier);
    _decay = f.Value("_decay", _decay);
    // Set directly, not through OnNewTrauma, so a loaded value starts no shake before Start.
    _trauma = f.Value("_trauma", _trauma);
}

void PerlinCameraShake::Start() {
    // Must be set before OnNewTrauma, which starts no routine without it.
    m_Started = true;
    _originalCamPosition = GetTransform().LocalPosition();
    _originalCamRotation = GetTransform().LocalRotation();
    if (_trauma > 0.f)
        OnNewTrauma(_trauma);
}

// An axis counts only when it is switched on and has a multiplier above 0.
bool PerlinCameraShake::AnyTranslation() const {
    return (_translateAxisX && _translateAxisXMultiplier > 0.f) ||
           (_translateAxisY && _translateAxisYMultiplier > 0.f) ||
           (_translateAxisZ && _translateAxisZMultiplier > 0.f);
}

bool PerlinCameraShake::AnyRotation() const {
    return (_rotateAxisX && _rotateAxisXMultiplier > 0.f) || (_rotateAxisY && _rotateAxisYMultiplier > 0.f) ||
           (_rotateAxisZ && _rotateAxisZMultiplier > 0.f);
}

bool PerlinCameraShake::CanShake() const {
    if (AnyTranslation() && _translationMasterMagnitude > 0.f)
        return true;
    return AnyRotation() && _rotationMasterMagnitude > 0.f;
}

void PerlinCameraShake::OnNewTrauma(float value) {
    _trauma = std::clamp(value, 0.f, 1.f);
    _originalCamPosition = GetTransform().LocalPosition();
    _originalCamRotation = GetTransform().LocalRotation();
    // The running flag keeps two routines from moving the same transform. When the settings allow
    // no movement the trauma is stored but doesn't decay, since only the routine lowers it.
    if (_trauma > 0.f && !_shakeJobRunning && CanShake() && m_Started)
        StartRoutine(ShakeRoutine());
}

float PerlinCameraShake::GetPerlin(float seed) const {
    // Centres the noise on 0, so the camera swings both ways: a sample of 0.5 gives 0, and 0.75
    // gives 0.5.
    return (PerlinNoise::Sample(seed, _sharedSamplingPoint) - 0.5f) * 2.f;
}

Routine PerlinCameraShake::ShakeRoutine() {
    _shakeJobRunning = true;
    // Read once at the start, so switching an axis on or off mid-shake doesn't change whether
    // translation or rotation is applied at all.
    bool translate =
        _translationMasterMagnitude > 0.f && (_translateAxisX || _translateAxisY || _translateAxisZ);
    bool rotate = _rotationMasterMagnitude > 0.f && (_rotateAxisX || _rotateAxisY || _rotateAxisZ);
    // A random start along the noise makes shakes differ from one another.
    _sharedSamplingPoint = GetScene().GetRandom().Range(0.f, 1000.f);
    auto& t = GetTransform();
    auto axis = [this](bool on, float multiplier, float seed, float magnitude) {
        // The swing grows linearly with trauma: noise 0.5, magnitude 15, trauma 0.5 and multiplier
        // 1 give 3.75.
        return on && multiplier > 0.f ? GetPerlin(seed) * magnitude * _trauma * multiplier : 0.f;
    };
    for (;;) {
        while (_trauma != 0.f) {
            float dt = GetScene().GetClock().DeltaTime();
            // Weaker trauma also shakes more slowly: at frequency 30 the point moves 30 per second
            // at trauma 1, and about 24.4 at 0.5.
            _sharedSamplingPoint += dt * std::pow(_trauma, 0.3f) * _frequency;
            if (translate) {
                glm::vec3 offset{axis(_translateAxisX, _translateAxisXMultiplier, kTranslationXSeed,
                                      _translationMasterMagnitude),
                                 axis(_translateAxisY, _translateAxisYMultiplier, kTranslationYSeed,
                                      _translationMasterMagnitude),
                                 axis(_translateAxisZ, _translateAxisZMultiplier, kTranslationZSeed,
                                      _translationMasterMagnitude)};
                // Added to the stored position, not to the current one, so offsets don't pile up
                // from frame to frame.
                t.SetLocalPosition(_originalCamPosition + offset);
            }
            if (rotate) {
                glm::vec3 euler{
                    axis(_rotateAxisX, _rotateAxisXMultiplier, kRotationXSeed, _rotationMasterMagnitude),
                    axis(_rotateAxisY, _rotateAxisYMultiplier, kRotationYSeed, _rotationMasterMagnitude),
                    axis(_rotateAxisZ, _rotateAxisZMultiplier, kRotationZSeed, _rotationMasterMagnitude)};
                t.SetLocalRotation(Transform::FromEuler(euler) * _originalCamRotation);
            }
            // The 0.3 keeps the fall from fading out near 0, and the clamp lands on exactly 0,
            // which the loop test needs. With decay 2 and dt 0.02, trauma 1 drops by 0.052 to
            // 0.948; the whole fall from 1 takes about 0.73 s.
            _trauma = std::clamp(_trauma - dt * _decay * (_trauma + 0.3f), 0.f, 1.f);
            co_await NextFrame();
        }
        // Back to rest, unless new trauma arrives on the way.
        for (;;) {
            glm::vec3 d = t.LocalPosition() - _originalCamPosition;
            // Only the position is tested; once it is within tolerance on all three axes, position
            // and rotation are both set exactly.
            if (std::abs(d.x) <= VECTOR_EQUALITY_TOLERANCE && std::abs(d.y) <= VECTOR_EQUALITY_TOLERANCE &&
                std::abs(d.z) <= VECTOR_EQUALITY_TOLERANCE) {
                t.SetLocalPosition(_originalCamPosition);
                t.SetLocalRotation(_originalCamRotation);
                // Cleared before the routine ends, or OnNewTrauma could never start another.
                _shakeJobRunning = false;
                co_return;
            }
            if (_trauma != 0.f)
                break;
            float dt = GetScene().GetClock().DeltaTime();
            // The magnitudes serve as speeds on the way back, in units and degrees per second: 15
            // with dt 0.02 turns the camera by up to 0.3 degrees a frame.
            if (translate)
                t.SetLocalPosition(
                    MoveTowards(t.LocalPosition(), _originalCamPosition, _translationMasterMagnitude * dt));
            if (rotate)
                t.SetLocalRotation(
                    RotateTowards(t.LocalRotation(), _originalCamRotation, _rotationMasterMagnitude * dt));
            co_await NextFrame();
        }
    }
}

} // namespace tc::game
