/*
 * Converts points between world, camera, viewport and screen space, finds the cameras of a scene
 * and loads a camera's settings from prefab fields. Screen conversions go through PixelRect, which
 * scales the normalised rectangle by TargetSize; world conversions go through the two camera
 * matrices. Nothing is cached: matrices, aspect and pixel rectangle are worked out from the
 * current transform, target and settings at each call, so a change takes effect at the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

// With the far plane at 1000, a layer distance of 40 gives 40, while 0 or 5000 gives 1000. A layer
// outside 0..31 also gets the far plane.
float Camera::CullDistanceOf(int layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return m_Far;
    float d = m_LayerCullDistances[std::size_t(layer)];
    return d > 0.f ? std::min(d, m_Far) : m_Far;
}

glm::vec2 Camera::TargetSize() const {
    if (m_Target)
        return {float(m_Target->Width()), float(m_Target->Height())};
    if (auto* input = GetScene().Service<Input>())
        return input->ScreenSize();
    Log::Error("wiring: camera '{}' has no render texture and its scene no input screen", GetObject().Name());
    // A one-pixel size keeps the aspect and the divisions by the viewport size usable after the
    // error.
    return {1.f, 1.f};
}

glm::vec4 Camera::PixelRect() const {
    // On a 1280 by 720 target, the rect {0.5, 0, 0.5, 1} becomes {640, 0, 640, 720}, the right
    // half.
    glm::vec2 size = TargetSize();
    return {m_Rect.x * size.x, m_Rect.y * size.y, m_Rect.z * size.x, m_Rect.w * size.y};
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.w > 0.f ? r.z / r.w : 1.f;
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // The transform's scale is left out on purpose of the matrix, so a scaled parent doesn't
    // stretch the view and WorldToCameraMatrix can be its exact inverse.
    return glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The inverse is built by undoing the move first and the turn second. The conjugate undoes the
    // rotation only while the quaternion has unit length.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (m_Orthographic) {
        float h = m_OrthographicSize;
        float w = h * aspect;
        // Left-handed with depth from -w to w in clip space: +z is forward. FrameBuilder's near
        // and far planes and the camera-space points below rely on this convention.
        return glm::orthoLH_NO(-w, w, -h, h, m_Near, m_Far);
    }
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), aspect, m_Near, m_Far);
}

// Undoes the projection for a known depth. With a 60 degree view, aspect 2 and depth 10, viewport
// (1, 0.5) is ndc (1, 0) and gives x = 0.577 * 2 * 10, about 11.5, and y = 0. In orthographic mode
// depth doesn't affect x and y.
glm::vec3 Camera::ViewportToCameraSpace(const glm::vec2& viewport, float depth) const {
    glm::vec2 ndc = viewport * 2.f - 1.f;
    if (m_Orthographic) {
        float h = m_OrthographicSize;
        return {ndc.x * h * Aspect(), ndc.y * h, depth};
    }
    float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    return {ndc.x * tanHalf * Aspect() * depth, ndc.y * tanHalf * depth, depth};
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screen) const {
    glm::vec4 r = PixelRect();
    return {r.z > 0.f ? (screen.x - r.x) / r.z : 0.f, r.w > 0.f ? (screen.y - r.y) / r.w : 0.f};
}

glm::vec2 Camera::ViewportToScreenPoint(const glm::vec2& viewport) const {
    glm::vec4 r = PixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::mat4 toWorld = CameraToWorldMatrix();
    glm::vec3 nearPoint = ViewportToCameraSpace(viewport, m_Near);
    // Orthographic rays all run parallel along +z. In perspective the camera sits at the origin of
    // its own space, so the near point is also the direction; this needs a near plane above 0.
    glm::vec3 dir = m_Orthographic ? glm::vec3(0.f, 0.f, 1.f) : glm::normalize(nearPoint);
    Ray ray;
    ray.origin = glm::vec3(toWorld * glm::vec4(nearPoint, 1.f));
    // The 0 in the fourth component keeps the camera's position out of the direction; the origin
    // above takes 1 to include it.
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(dir, 0.f)));
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 cam = WorldToCameraMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = ProjectionMatrix() * cam;
    // In perspective w is the depth, so a point level with the camera would divide by zero without
    // this.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // z is the depth in world units, not the clip depth, so ViewportToWorldPoint can take the
    // result back. A negative z means the point is behind the camera, where x and y come out
    // mirrored in perspective.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cam.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 s = ViewportToScreenPoint(glm::vec2(v));
    return {s.x, s.y, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec3 cam = ViewportToCameraSpace(glm::vec2(viewport), viewport.z);
    return glm::vec3(CameraToWorldMatrix() * glm::vec4(cam, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 v = ScreenToViewportPoint(glm::vec2(screen));
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

std::vector<Camera*> Camera::AllCameras(Scene& scene) {
    std::vector<Camera*> cameras;
    ForEachActiveObject(scene, [&](SceneObject& object) {
        for (auto* c : object.GetComponents<Camera>())
            if (c->Enabled())
                cameras.push_back(c);
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

Camera* Camera::Main(Scene& scene) {
    Camera* found = nullptr;
    ForEachActiveObject(scene, [&](SceneObject& object) {
        // The walk goes on after a match, so later objects must return here to keep the first one.
        // A tagged object whose camera is disabled doesn't end the search.
        if (found || object.Tag() != "MainCamera")
            return;
        if (auto* c = object.GetComponent<Camera>(); c && c->Enabled())
            found = c;
    });
    return found;
}

void Camera::Load(const PrefabFields& fields) {
    fields.Read("orthographic", m_Orthographic);
    fields.Read("fieldOfView", m_FieldOfView);
    fields.Read("orthographicSize", m_OrthographicSize);
    fields.Read("near", m_Near);
    fields.Read("far", m_Far);
    fields.Read("depth", m_Depth);
    fields.Read("cullingMask", m_CullingMask);
    if (auto* distances = fields.Find("layerCullDistances")) {
        if (!distances->is_object())
            fields.Wrong("layerCullDistances");
        else
            for (auto& [key, value] : distances->items()) {
                int layer = std::atoi(key.c_str());
                // A layer outside 0..31, such as "32", or a value that isn't a number goes to
                // Wrong and sets no distance.
                if (layer >= 0 && layer < kLayerCount && value.is_number())
                    m_LayerCullDistances[std::size_t(layer)] = value.get<float>();
                else
                    fields.Wrong("layerCullDistances");
            }
    }
    std::string clear;
    fields.Read("clearFlags", clear);
    if (clear == "solid")
        m_ClearFlags = CameraClearFlags::SolidColor;
    else if (clear == "depth")
        m_ClearFlags = CameraClearFlags::DepthOnly;
    else if (clear == "nothing")
        m_ClearFlags = CameraClearFlags::Nothing;
    else if (!clear.empty())
        fields.Wrong("clearFlags");
    fields.ReadVector("backgroundColor", m_Background);
    fields.ReadVector("rect", m_Rect);
}

} // namespace tc
