#pragma once

#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

class Scene;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A camera: where the scene is seen from and how (perspective or orthographic), which layers it
// draws and how far, into which target. Works without a window: screen points are pixels of its
// target with the origin at the bottom left, the same as Input's touch positions. Cameras draw
// in ascending depth order.
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    // Half the visible height in world units (orthographic).
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float near) { m_Near = near; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float far) { m_Far = far; }
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }

    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < kLayerCount && (m_CullingMask >> layer) & 1u;
    }
    // Per layer: objects wholly beyond this depth are not drawn; 0 means the far plane.
    const std::array<float, kLayerCount>& LayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const std::array<float, kLayerCount>& distances) {
        m_LayerCullDistances = distances;
    }
    // The depth limit of a layer: its culling distance if set and nearer than the far plane.
    float CullDistanceOf(int layer) const;

    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    glm::vec4 BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(const glm::vec4& color) { m_Background = color; }

    // Draws into the texture instead of the screen when set.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_Target = std::move(target); }
    // Normalised viewport rectangle of the target: x, y, width, height in 0..1.
    glm::vec4 Rect() const { return m_Rect; }
    void SetRect(const glm::vec4& rect) { m_Rect = rect; }

    // Pixel size of the target: the render texture's, else the scene's Input screen size (the
    // context's reference screen); a scene without either is a logged wiring error.
    glm::vec2 TargetSize() const;
    // The viewport in target pixels: x, y, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 CameraToWorldMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // A ray from the near plane through a screen pixel (origin bottom left).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // x, y in screen pixels; z is the depth in world units in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) and depth z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screen) const;
    glm::vec2 ViewportToScreenPoint(const glm::vec2& viewport) const;

    // The enabled camera on an active object tagged "MainCamera", else nullptr.
    static Camera* Main(Scene& scene);
    // Enabled cameras on active objects, sorted by depth (ties keep scene order).
    static std::vector<Camera*> AllCameras(Scene& scene);

    // Prefab fields: orthographic, fieldOfView, orthographicSize, near, far, depth, cullingMask,
    // layerCullDistances ({"12": 40, ...}), clearFlags ("solid", "depth", "nothing"),
    // backgroundColor [r, g, b, a], rect [x, y, w, h].
    void Load(const PrefabFields& fields) override;

private:
    // Camera-space point at viewport (vx, vy) and depth z.
    glm::vec3 ViewportToCameraSpace(const glm::vec2& viewport, float depth) const;

    bool m_Orthographic = false;
    float m_FieldOfView = 60.f;
    float m_OrthographicSize = 5.f;
    float m_Near = 0.3f;
    float m_Far = 1000.f;
    float m_Depth = 0.f;
    std::uint32_t m_CullingMask = kAllLayers;
    std::array<float, kLayerCount> m_LayerCullDistances{};
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    glm::vec4 m_Background{0.19f, 0.30f, 0.47f, 1.f};
    std::shared_ptr<RenderTexture> m_Target;
    glm::vec4 m_Rect{0.f, 0.f, 1.f, 1.f};
};

} // namespace tc
