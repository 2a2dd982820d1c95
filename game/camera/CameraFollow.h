#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace tc {
class Camera;
}

namespace tc::game {

class CameraLevel;

// Keeps the main camera over the current forest area, glides to the next one when the game
// moves on, and lets the player pan the view by dragging over the ground; after a long drag the
// view stays put for half a second, then glides back.
class CameraFollow : public Component {
public:
    void Load(const PrefabFields& fields) override;
    // The level controller, as the camera sees it.
    void SetLevel(CameraLevel* level) { m_Level = level; }

    // Per level, after the level asset is loaded.
    void Initialize();
    // Puts the camera over the target at once.
    void InitCameraPos();
    // Glides to the target whatever the input; ends a drag.
    void ForceToRecenter();

    bool CanMove() const { return m_CanMove; }
    void SetCanMove(bool canMove) { m_CanMove = canMove; }
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause) { m_Pause = pause; }

    bool IsTouching() const { return m_IsTouching; }
    bool IsLocked() const { return m_IsLocked; }
    glm::vec2 HorizontalRange() const { return m_CameraHorizontalRange; }
    glm::vec2 VerticalRange() const { return m_CameraVerticalRange; }
    float HalfScreenWorldDistanceSquared() const { return m_HalfScreenWorldDistanceSquared; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 Target() const;
    void Glide(float dt);
    void HandleTouch();
    bool GroundPoint(glm::vec2 screen, glm::vec3& point) const;

    int m_Close = 60;
    int m_Mid = 120;
    CameraLevel* m_Level = nullptr;
    glm::vec2 m_CameraHorizontalRange{0.f};
    glm::vec2 m_CameraVerticalRange{0.f};
    glm::vec3 velocity{0.f};
    float smoothTime = 0.5f;
    bool m_IsTouching = false;
    bool m_IsLocked = false;
    bool m_ForceToRecenter = false;
    Camera* m_Camera = nullptr;
    bool m_CanMove = false;
    bool m_Pause = false;
    glm::vec3 m_TouchStartPos{0.f};
    glm::vec3 m_TouchStartCamPos{0.f};
    float m_CameraIdleDuration = 0.5f;
    float m_TimeOfPreviousTouchEnd = 0.f;
    float m_HalfScreenWorldDistanceSquared = 0.f;
    bool m_IsInitialized = false;
    bool m_MultiTouched = false;
};

} // namespace tc::game
