#pragma once

#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <string_view>

namespace tc {
class Camera;
class RawImage;
class RenderTexture;
class Scene;
class SceneObject;
} // namespace tc

namespace tc::game {

class SkinComponent;
struct DRFeller;

// The merge form's turnable view of one character level: an orthographic camera far below the
// level that draws one pooled model into a render texture shown by a raw image. The model turns
// towards a target angle with smooth damping, loops its idle and plays its act idle every 7 s.
class CharacterViewer {
public:
    static constexpr int TextureSize = 512;
    static constexpr float OrthographicSize = 1.52f;
    static constexpr float NearPlane = 0.3f;
    static constexpr float FarPlane = 3.15f;
    static constexpr float CameraY = -1000.0f;
    static constexpr float ModelY = -1000.99f;
    static constexpr float ModelZ = 1.86f;
    static constexpr float FrontAngle = 180.0f;
    static constexpr float SmoothTime = 0.2f;
    static constexpr float ActInterval = 7.0f;
    static constexpr float DragFactor = -4.5f;
    static constexpr std::array<std::string_view, 5> LoopAnims{"Loop01", "Loop02", "Loop03", "Loop04",
                                                               "Loop05"};
    static constexpr std::array<std::string_view, 5> ActAnims{"Act01", "Act02", "Act03", "Act04", "Act05"};

    CharacterViewer() = default;
    ~CharacterViewer();
    CharacterViewer(const CharacterViewer&) = delete;
    CharacterViewer& operator=(const CharacterViewer&) = delete;

    // Makes the camera object "Model Camera" and its texture, shown in image (may be null).
    void Create(Scene& scene, RawImage* image);
    // Destroys the camera and lets the texture go.
    void Destroy();

    // Shows a level's model (giving the previous one back to the pool), facing the viewer.
    void Show(const DRFeller& row, SkinComponent* skins, float now);
    // Gives the shown model back to the pool.
    void Release(SkinComponent* skins);
    // A drag over the viewer: turn by the pointer's horizontal movement.
    void OnDrag(float pointerDeltaX);
    // Faces the viewer at once.
    void ResetAngle();
    // Act idle when due, then the turn.
    void Update(float deltaTime, float now);

    SceneObject* Model() const;
    Camera* ViewCamera() const;
    const std::shared_ptr<RenderTexture>& Texture() const { return m_Texture; }
    float TargetAngle() const { return m_TargetAngle; }
    float CurrentAngle() const { return m_CurrentAngle; }
    int AnimIndex() const { return m_AnimIndex; }

    // Unity-style critically damped approach of current to target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

private:
    void ApplyAngle();
    void PlayState(std::string_view state);

    Scene* m_Scene = nullptr;
    Handle<SceneObject> m_CameraObject;
    Handle<SceneObject> m_Model;
    std::shared_ptr<RenderTexture> m_Texture;
    float m_TargetAngle = FrontAngle;
    float m_CurrentAngle = FrontAngle;
    float m_Velocity = 0.0f;
    float m_LastActTime = 0.0f;
    int m_AnimIndex = 0;
};

} // namespace tc::game
