/*
 * Draws one borrowed character model through a private camera into a texture, and lets the user
 * turn it. Create sets up the camera and texture, Show swaps the model, OnDrag moves the target
 * angle and Update brings the current angle towards it. The camera and texture belong to this
 * object, but the model belongs to the SkinComponent. Destroy does not touch the model, so giving
 * it back takes a call to Release with the skins.
 */
#include "game/ui/CharacterViewer.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "game/data/DRFeller.h"
#include "game/workers/SkinComponent.h"

#include <algorithm>
#include <cmath>

namespace tc::game {

CharacterViewer::~CharacterViewer() {
    Destroy();
}

void CharacterViewer::Create(Scene& scene, RawImage* image) {
    // Create may be called again: the former camera and texture go before new ones are made.
    Destroy();
    m_Scene = &scene;
    SceneObject* object = scene.CreateObject("Model Camera");
    object->SetPersistent(true);
    object->GetTransform().SetLocalPosition({0.0f, CameraY, 0.0f});
    auto* camera = object->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Clear to nothing: the panel behind the viewer image shows around the model.
    camera->SetBackgroundColor({0.98f, 0.92f, 0.78f, 0.0f});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(OrthographicSize);
    camera->SetNearClipPlane(NearPlane);
    camera->SetFarClipPlane(FarPlane);
    m_Texture = RenderTexture::Create(TextureSize, TextureSize, 24);
    m_Texture->SetLinearFilter(true);
    camera->SetTargetTexture(m_Texture);
    m_CameraObject = Handle<SceneObject>(object);
    if (image)
        image->SetTextureId(m_Texture->Id());
}

void CharacterViewer::Destroy() {
    // The handle is checked because the camera object may already have been destroyed elsewhere.
    if (m_Scene && m_CameraObject.Alive())
        m_Scene->Destroy(m_CameraObject.Get());
    m_CameraObject = {};
    m_Texture.reset();
}

SceneObject* CharacterViewer::Model() const {
    return m_Model.Alive() ? m_Model.Get() : nullptr;
}

Camera* CharacterViewer::ViewCamera() const {
    return m_CameraObject.Alive() ? m_CameraObject.Get()->GetComponent<Camera>() : nullptr;
}

void CharacterViewer::Release(SkinComponent* skins) {
    if (SceneObject* model = Model(); model && skins)
        skins->HideSkin(model);
    // The handle is cleared even when skins is null; in that case the model is forgotten without
    // being hidden.
    m_Model = {};
}

void CharacterViewer::Show(const DRFeller& row, SkinComponent* skins, float now) {
    Release(skins);
    SceneObject* model = skins ? skins->ShowSkin(row.id, true) : nullptr;
    m_Model = Handle<SceneObject>(model);
    // The index picks from two arrays of five names, so the table value is held to 0..4: a 7
    // becomes 4 and plays "Loop05".
    m_AnimIndex = std::clamp(row.idle_anim_index, 0, int(LoopAnims.size()) - 1);
    // Restarts the wait, so a newly shown model loops its idle for a full interval before its
    // first act.
    m_LastActTime = now;
    ResetAngle();
    if (!model)
        return;
    // With no parent, local and world position are the same, so the constants place the model in
    // front of the camera. Its depth of 1.86 lies between the clip planes at 0.3 and 3.15.
    model->GetTransform().SetParent(nullptr, false);
    model->GetTransform().SetLocalPosition({0.0f, ModelY, ModelZ});
    ApplyAngle();
    PlayState(LoopAnims[std::size_t(m_AnimIndex)]);
}

void CharacterViewer::OnDrag(float pointerDeltaX) {
    if (SceneObject* model = Model())
        m_CurrentAngle = model->GetTransform().LocalEulerAngles().y;
    // The target starts from the angle reached so far, not from the old target, so any turn still
    // outstanding is dropped. At 180 degrees, a movement of 10 gives 180 - 45 = 135.
    m_TargetAngle = m_CurrentAngle + pointerDeltaX * DragFactor;
}

void CharacterViewer::ResetAngle() {
    m_TargetAngle = m_CurrentAngle = FrontAngle;
    // Leftover velocity would make the model drift away from the front on the next Update.
    m_Velocity = 0.0f;
    ApplyAngle();
}

void CharacterViewer::Update(float deltaTime, float now) {
    // The timer restarts even when no model is shown; PlayState then does nothing.
    if (now - m_LastActTime > ActInterval) {
        PlayState(ActAnims[std::size_t(m_AnimIndex)]);
        m_LastActTime = now;
    }
    m_CurrentAngle = SmoothDamp(m_CurrentAngle, m_TargetAngle, m_Velocity, SmoothTime, deltaTime);
    ApplyAngle();
}

void CharacterViewer::ApplyAngle() {
    if (SceneObject* model = Model())
        model->GetTransform().SetLocalEulerAngles({0.0f, m_CurrentAngle, 0.0f});
}

void CharacterViewer::PlayState(std::string_view state) {
    SceneObject* model = Model();
    Animator* animator = model ? model->GetComponentInChildren<Animator>() : nullptr;
    if (animator && animator->Controller())
        animator->Play(state);
}

float CharacterViewer::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                  float deltaTime) {
    // Also keeps the division by deltaTime further down from dividing by zero.
    if (deltaTime <= 0.0f)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // result equals target by now, so the velocity becomes zero and the next step starts from
        // rest.
        velocity = (result - target) / deltaTime;
    }
    return result;
}

} // namespace tc::game
