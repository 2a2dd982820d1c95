/*
 * Checks the camera's conversions between world, viewport and screen, its choice of screen size,
 * the lookup of cameras in a scene and the loading of camera and light fields from prefabs. The
 * ray suite runs one set of round trips over several camera poses, so the conversions are tested
 * against each other and not against fixed numbers. The single tests then pin down the axes, units
 * and limits with worked values. Expected pixels assume the 720 by 1280 screen that the test
 * engine starts with.
 */
#include "engine/render/Camera.h"
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Plane.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    // The viewport as x, y, width and height in fractions of the target. On 720 by 1280, {0.5,
    // 0.25, 0.5, 0.5} covers x from 360 to 720 and y from 320 to 960.
    glm::vec4 rect;
};

class CameraRayTest : public ::testing::TestWithParam<CameraCase> {
protected:
    // Sets the field of view and the orthographic size in every case, so one builder serves both
    // projections.
    Camera* Make() {
        const CameraCase& c = GetParam();
        auto* camera = context.scene.CreateObject("Cam")->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(6.f);
        camera->SetFieldOfView(40.f);
        camera->SetRect(c.rect);
        camera->GetTransform().SetPosition(c.position);
        camera->GetTransform().SetEulerAngles(c.euler);
        return camera;
    }
    // The test framework builds a new fixture for each case, so no camera carries over from one to
    // the next.
    EngineContext context{tc::TestEngineOptions()};
};

TEST_P(CameraRayTest, ScreenPointRayAndWorldToScreenAgree) {
    Camera* camera = Make();
    // The centre, two opposite corners and two points between. For the half viewport some of them,
    // such as 0,0, lie outside the camera's area, and the conversions must still agree there.
    const glm::vec2 pixels[] = {{360, 640}, {0, 0}, {719, 1279}, {100, 900}, {650, 200}};
    Plane ground({0, 1, 0}, {0, 0, 0});
    for (glm::vec2 screen : pixels) {
        Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // A point anywhere along the ray lands on the same pixel.
        for (float d : {1.f, 7.5f, 40.f}) {
            glm::vec3 s = camera->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(s.x, screen.x, 1e-2f) << screen.x << "," << screen.y << " at " << d;
            EXPECT_NEAR(s.y, screen.y, 1e-2f);
        }
        // ScreenToWorldPoint at the point's depth is the same point.
        glm::vec3 p = ray.GetPoint(12.f);
        // The z of a screen point is the depth along the view direction and not the distance along
        // the ray. The two differ for slanted rays, so the 12 can't be used directly.
        float depth = camera->WorldToScreenPoint(p).z;
        glm::vec3 back = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
        EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f);
        // A ray that misses the ground has no result and is skipped, as with the orthographic
        // camera looking level far below it.
        if (auto t = ground.Raycast(ray)) {
            EXPECT_NEAR(ray.GetPoint(*t).y, 0.f, 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRayTest,
    ::testing::Values(CameraCase{"levelView", false, {0, 14, -12}, {50, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"turnedAndRolled", false, {3, 5, 2}, {20, -70, 15}, {0, 0, 1, 1}},
                      CameraCase{"halfViewport", false, {0, 2, -5}, {0, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
                      CameraCase{"orthographic", true, {0, -1000, 0}, {0, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"orthographicDown", true, {1, 10, 1}, {90, 0, 0}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, AxesFollowTheGameConvention) {
    EngineContext context{tc::TestEngineOptions()};
    auto* camera = context.scene.CreateObject("Cam")->AddComponent<Camera>();
    // Looking along +z from the origin: +x is screen right, +y is screen up.
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 360.f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-5f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 360.f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 640.f);
    // Vertical field of view: the top edge of the screen is at tan(30 deg) * depth.
    glm::vec3 top = camera->ViewportToWorldPoint({0.5f, 1.f, 10.f});
    // The default field of view is 60 degrees from bottom to top, so half of it is 30 and the edge
    // is at about 5.77 for depth 10.
    EXPECT_NEAR(top.y, 10.f * std::tan(glm::radians(30.f)), 1e-4f);
    Ray centreRay = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(glm::distance(centreRay.direction, glm::vec3(0, 0, 1)), 0.f, 1e-6f);
    // The ray starts on the near plane, not at the camera's position, so distances along it are
    // measured from there.
    EXPECT_NEAR(centreRay.origin.z, camera->NearClipPlane(), 1e-6f);
}

TEST(CameraTest, ScreenSizeComesFromTheTargetOrTheInput) {
    EngineContext context{tc::TestEngineOptions()};
    auto* camera = context.scene.CreateObject("Cam")->AddComponent<Camera>();
    EXPECT_EQ(camera->TargetSize(), glm::vec2(720, 1280));
    context.input.SetScreenSize({1080, 1920});
    // The camera was not told of the change: without a target texture it asks the input for the
    // size each time.
    EXPECT_EQ(camera->TargetSize(), glm::vec2(1080, 1920));
    camera->SetTargetTexture(RenderTexture::Create(512, 512));
    // A target texture takes precedence over the input's screen size.
    EXPECT_EQ(camera->TargetSize(), glm::vec2(512, 512));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.f);
    // The merge viewer's orthographic camera: size 1.52 is half the visible height.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.52f);
    glm::vec3 corner = camera->ViewportToWorldPoint({1.f, 1.f, 1.f});
    // Half the width is the orthographic size times the aspect ratio, here 1.52 * 1 because the
    // texture is square.
    EXPECT_NEAR(corner.x, 1.52f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.52f, 1e-5f);
    EXPECT_NE(RenderTexture::Create(4, 4)->Id(), camera->TargetTexture()->Id());
}

TEST(CameraTest, MainIsTheTaggedEnabledCameraAndAllAreSortedByDepth) {
    EngineContext context{tc::TestEngineOptions()};
    auto* ui = context.scene.CreateObject("UICamera")->AddComponent<Camera>();
    ui->SetDepth(10);
    auto* mainObject = context.scene.CreateObject("Main Camera");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Camera>();
    main->SetDepth(-1);
    auto* craft = context.scene.CreateObject("CraftCamera")->AddComponent<Camera>();
    craft->SetDepth(0);
    EXPECT_EQ(Camera::Main(context.scene), main);
    // The order follows depth, -1 then 0 then 10, although the cameras were created as ui, main,
    // craft.
    EXPECT_EQ(Camera::AllCameras(context.scene), (std::vector<Camera*>{main, craft, ui}));
    // Covers both ways of dropping out: a disabled component and an inactive object. Main gives
    // null then and doesn't fall back to the remaining camera.
    main->SetEnabled(false);
    craft->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(context.scene), nullptr);
    EXPECT_EQ(Camera::AllCameras(context.scene), (std::vector<Camera*>{ui}));
}

TEST(CameraTest, PrefabFieldsSetTheCameraAndTheLight) {
    EngineContext context{tc::TestEngineOptions()};
    RenderModule module(context);
    auto prefab = Prefab::Parse("Test/Rig", R"({ "name": "Rig", "tag": "MainCamera",
        "components": [
          { "type": "Camera", "orthographic": true, "orthographicSize": 1.52, "near": 0.3, "far": 3.15, "depth": 2,
            "cullingMask": 16384, "layerCullDistances": { "12": 40, "13": 60, "40": 5 }, "clearFlags": "depth",
            "backgroundColor": [0.1, 0.2, 0.3, 0], "rect": [0, 0, 0.5, 1] },
          { "type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.4, "ambient": [0.3, 0.3, 0.4], "cullingMask": 1 } ] })");
    SceneObject* rig = context.scene.Instantiate(*prefab);
    auto* camera = rig->GetComponent<Camera>();
    auto* light = rig->GetComponent<Light>();
    ASSERT_TRUE(camera && light);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.52f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 3.15f);
    // The mask 16384 is 1 shifted left by 14, so layer 14 is drawn and layer 0 is not.
    EXPECT_TRUE(camera->DrawsLayer(14));
    EXPECT_FALSE(camera->DrawsLayer(0));
    EXPECT_FLOAT_EQ(camera->CullDistanceOf(12), 3.15f); // never beyond the far plane
    // The stored distance stays as written, 60; the limit of the far plane is applied in
    // CullDistanceOf.
    EXPECT_FLOAT_EQ(camera->LayerCullDistances()[13], 60.f);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::DepthOnly);
    // Half of the 720 pixel width is 360; the height is the full 1280.
    EXPECT_EQ(camera->PixelRect(), glm::vec4(0, 0, 360, 1280));
    EXPECT_EQ(Camera::Main(context.scene), camera);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.4f);
    EXPECT_EQ(light->AmbientColor(), glm::vec3(0.3f, 0.3f, 0.4f));
    EXPECT_EQ(light->CullingMask(), 1u);
}

// Bad fields don't stop the load: the components are still created, and each such field is logged
// and left at its default.
TEST(CameraTest, PrefabFieldsOfTheWrongKindKeepTheirDefaults) {
    EngineContext context{tc::TestEngineOptions()};
    RenderModule module(context);
    LogCapture log;
    auto prefab = Prefab::Parse("Test/Bad", R"({ "name": "Bad",
        "components": [
          { "type": "Camera", "near": "close", "backgroundColor": [1, "x", 0, 1], "cullingMask": true,
            "layerCullDistances": [12, 40], "clearFlags": "sky", "rect": [0, 0, 1] },
          { "type": "Light", "intensity": "bright", "color": "white" },
          { "type": "MeshRenderer", "tint": "red", "model": 5 },
          { "type": "ModelRenderer", "model": ["Trees/SpringTree01"] } ] })");
    SceneObject* object = context.scene.Instantiate(*prefab);
    // Built outside any scene as the source of expected values, so a change of defaults doesn't
    // break the test.
    Camera defaults;
    auto* camera = object->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->NearClipPlane(), defaults.NearClipPlane());
    EXPECT_EQ(camera->BackgroundColor(), defaults.BackgroundColor());
    EXPECT_EQ(camera->CullingMask(), Camera::kAllLayers);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    // Three numbers are not a rectangle, so the list is refused as a whole and not filled up.
    EXPECT_EQ(camera->Rect(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(object->GetComponent<Light>()->Intensity(), Light().Intensity());
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->Tint(), glm::vec4(1));
    EXPECT_EQ(object->GetTransform().ChildCount(), 0);
    // Six from the camera, two from the light, two from the mesh renderer and one from the model
    // renderer. A wrong length or an unknown name counts like a wrong type.
    EXPECT_EQ(log.Count("has the wrong kind"), 11); // one per bad field
}

} // namespace
} // namespace tc
