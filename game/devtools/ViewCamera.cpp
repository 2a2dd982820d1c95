/*
 * Builds a private scene holding one camera, whose Input service supplies the reference screen
 * size. StandAt moves that same camera and returns it, so a reference from an earlier call shows
 * the newest position too.
 */
#include "game/devtools/ViewCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraView.h"

namespace tc::game {

ViewCamera::ViewCamera() {
    // The camera frames the game's reference screen, as in play.
    m_Screen.SetScreenSize(CameraView::ReferenceScreen);
    m_Scene.SetService<Input>(&m_Screen);
    m_Camera = m_Scene.CreateObject("Camera")->AddComponent<Camera>();
    m_Camera->SetFieldOfView(CameraView::FieldOfView);
}

Camera& ViewCamera::StandAt(const glm::vec3& position) {
    Transform& view = m_Camera->GetTransform();
    view.SetPosition(position);
    view.SetEulerAngles({CameraView::PitchDegrees, 0.f, 0.f});
    return *m_Camera;
}

} // namespace tc::game
