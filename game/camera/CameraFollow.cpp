/*
 * Moves the camera by one of two drivers: a damped glide towards the level's target, or a drag
 * that keeps the touched ground point under the finger. Update picks between them each frame: a
 * forced recentre or a camera that may not be moved glides and ignores touch, otherwise touch is
 * handled first and the glide runs only with no drag or hold on. A finished drag locks the view
 * until a clock time has passed. Update does nothing until Initialize has run, which also sets the
 * pan limits and lifts the pause.
 */
#include "game/camera/CameraFollow.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Plane.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/camera/CameraLevel.h"
#include "game/data/LevelData.h"

#include <nlohmann/json.hpp>

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <array>

namespace tc::game {

namespace {

// Critically damped spring towards the target, as a camera glide wants it.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    // Keeps omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    // A stopped clock leaves position and velocity as they are, and the division by dt further
    // down stays valid.
    if (dt <= 0.f)
        return current;
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.f) {
        output = target;
        // The output is the target by now, so this zeroes the velocity and the next step starts
        // from rest.
        velocity = (output - target) / dt;
    }
    return output;
}

const Plane kGround(glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f));

} // namespace

void CameraFollow::Load(const PrefabFields& fields) {
    m_Close = fields.Value("m_Close", m_Close);
    m_Mid = fields.Value("m_Mid", m_Mid);
    smoothTime = fields.Value("smoothTime", smoothTime);
    m_CameraIdleDuration = fields.Value("m_CameraIdleDuration", m_CameraIdleDuration);
}

void CameraFollow::Start() {
    m_Camera = GetObject().GetComponent<Camera>();
    if (!m_Camera) {
        Log::Error("Wiring: CameraFollow on '{}' has no Camera beside it; the view stays where it is.",
                   GetObject().Name());
        return;
    }
    std::array<float, Camera::kLayerCount> distances{};
    distances[12] = static_cast<float>(m_Close);
    distances[13] = static_cast<float>(m_Mid);
    m_Camera->SetLayerCullDistances(distances);
    Ray ray = m_Camera->ViewportPointToRay({0.5f, 0.4f});
    if (auto hit = kGround.Raycast(ray)) {
        // The distance along z from the camera to the ground seen at 40% of the view's height,
        // squared to compare with distance2 without a root. If the ray misses the ground it stays
        // 0, and every drag then counts as long.
        float d = ray.GetPoint(*hit).z - GetTransform().Position().z;
        m_HalfScreenWorldDistanceSquared = d * d;
    }
}

glm::vec3 CameraFollow::Target() const {
    // Without a level the target is the camera's own place, so a glide has nowhere to go.
    return m_Level ? m_Level->GetCameraTargetPos() : GetTransform().Position();
}

void CameraFollow::Initialize() {
    const LevelData* levelData = m_Level ? m_Level->CameraLevelData() : nullptr;
    if (levelData && !levelData->areas.empty()) {
        const LevelData& level = *levelData;
        glm::vec3 last = level.bossLevel ? level.bossCamPos : level.areas.back().cameraPos;
        // The pan range in world z, as (min, max), with one unit to spare at both ends: a first
        // area at z 0 and a last at 40 give -1 to 41.
        m_CameraVerticalRange = {level.areas.front().cameraPos.z - 1.f, last.z + 1.f};
        m_CameraHorizontalRange = level.cameraHorizontalRange;
    }
    m_IsInitialized = true;
    m_Pause = false;
}

void CameraFollow::InitCameraPos() {
    GetTransform().SetPosition(Target());
    // Speed left from an earlier glide would otherwise carry the camera off the target again.
    velocity = glm::vec3(0.f);
}

void CameraFollow::ForceToRecenter() {
    m_ForceToRecenter = true;
    // A finger still down after the recentre begins a new drag where it then is, instead of
    // jumping to the old anchor.
    m_IsTouching = false;
}

void CameraFollow::Glide(float dt) {
    auto& t = GetTransform();
    t.SetPosition(SmoothDamp(t.Position(), Target(), velocity, smoothTime, dt));
}

// Writes point only on success; with no camera, or a ray that misses the ground, it returns false
// and the view isn't panned.
bool CameraFollow::GroundPoint(glm::vec2 screen, glm::vec3& point) const {
    if (!m_Camera)
        return false;
    Ray ray = m_Camera->ScreenPointToRay(screen);
    auto hit = kGround.Raycast(ray);
    if (!hit)
        return false;
    point = ray.GetPoint(*hit);
    return true;
}

void CameraFollow::HandleTouch() {
    auto* input = GetScene().Service<Input>();
    if (!input)
        return;
    bool touching = input->TouchDown() && !input->TouchReleasedThisFrame();
    if (touching) {
        auto* ui = GetScene().Service<UISystem>();
        if (ui && ui->Events().IsPointerOverUI(*input))
            return;
        if (input->TouchCount() > 1) {
            // The view holds still under several fingers. The flag makes the next single touch set
            // a new anchor, since the finger left may be elsewhere.
            m_MultiTouched = true;
            return;
        }
        glm::vec3 ground;
        if (!GroundPoint(input->TouchPosition(), ground))
            return;
        auto& t = GetTransform();
        if (!m_IsTouching || m_MultiTouched) {
            m_IsTouching = true;
            m_MultiTouched = false;
            m_TouchStartPos = ground;
            m_TouchStartCamPos = t.Position();
        }
        // The camera moves against the finger. With the anchor at x 2 and the finger now over x 5,
        // it shifts by -3, which brings x 2 back under the finger; the anchor itself needs no
        // update.
        glm::vec3 pos = t.Position() - (ground - m_TouchStartPos);
        // std::clamp needs its upper bound not below the lower one; the max turns an inverted
        // range into its first value.
        pos.x = std::clamp(pos.x, m_CameraHorizontalRange.x,
                           std::max(m_CameraHorizontalRange.x, m_CameraHorizontalRange.y));
        pos.z = std::clamp(pos.z, m_CameraVerticalRange.x,
                           std::max(m_CameraVerticalRange.x, m_CameraVerticalRange.y));
        pos.y = t.Position().y;
        t.SetPosition(pos);
        return;
    }
    if (m_IsTouching) {
        m_IsTouching = false;
        m_IsLocked = true;
        float moved = glm::distance2(GetTransform().Position(), m_TouchStartCamPos);
        // With a half-screen value of 100, a drag that moved the camera 10 units or more holds for
        // half a second, a shorter one for no extra time.
        m_CameraIdleDuration = moved >= m_HalfScreenWorldDistanceSquared ? 0.5f : 0.f;
        m_TimeOfPreviousTouchEnd = GetScene().GetClock().Time();
    }
}

void CameraFollow::Update() {
    if (!m_IsInitialized || m_Pause)
        return;
    float dt = GetScene().GetClock().DeltaTime();
    if (m_ForceToRecenter || !m_CanMove) {
        Glide(dt);
        // The limit is on the squared distance, so the recentre ends within 0.1 units of the
        // target.
        if (glm::distance2(GetTransform().Position(), Target()) <= 0.01f)
            m_ForceToRecenter = false;
        return;
    }
    HandleTouch();
    if (m_IsTouching)
        return;
    // The frame that lifts the lock doesn't move the camera; the glide starts on the next one.
    if (!m_IsLocked)
        Glide(dt);
    else if (GetScene().GetClock().Time() > m_TimeOfPreviousTouchEnd + m_CameraIdleDuration)
        m_IsLocked = false;
}

} // namespace tc::game
