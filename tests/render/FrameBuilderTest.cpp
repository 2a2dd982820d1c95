/*
 * Checks how a scene becomes a frame: which renderers survive culling, how the survivors are
 * grouped into batches, in what order camera passes come, which lights a pass takes and how
 * particles become sorted quads. The fixture fills a scene with cameras and boxes, then Build
 * writes a frame that the tests read back. Batches and passes point into arrays shared by the
 * whole frame through a first index and a count, so instances and particles are reached through
 * those offsets. Unrotated cameras look along +z, so a larger z is farther away.
 */
#include "engine/render/FrameBuilder.h"
#include "engine/app/EngineContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace tc {
namespace {

// The mesh is built on the first call and the same pointer is returned from then on. Batches are
// told apart by mesh pointer, so boxes added by separate calls still land in one batch.
std::shared_ptr<const Mesh> UnitBox() {
    static auto mesh = std::make_shared<Mesh>(MeshBuilder::BuildMesh({ModelPrimitive{}}));
    return mesh;
}

class FrameBuilderTest : public ::testing::Test {
protected:
    // Depth sets the camera's place among the passes, lower first. Everything else keeps its
    // default until a test changes it.
    Camera* AddCamera(const char* name, glm::vec3 position, float depth = 0) {
        auto* camera = context.scene.CreateObject(name)->AddComponent<Camera>();
        camera->GetTransform().SetPosition(position);
        camera->SetDepth(depth);
        return camera;
    }
    MeshRenderer* AddBox(glm::vec3 position, int layer = 0, std::shared_ptr<const Mesh> mesh = UnitBox()) {
        auto* object = context.scene.CreateObject("Box");
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(std::move(mesh));
    }
    // Runs a full Build into the fixture's frame, so the count reflects the scene as it stands at
    // this call.
    int Drawn() {
        builder.Build(context.scene, frame);
        return frame.stats.drawn;
    }

    // Declared before the builder and the frame, so the scene is destroyed after both.
    EngineContext context{tc::TestEngineOptions()};
    FrameBuilder builder;
    RenderFrame frame;
};

// One box placed straight ahead of one camera whose far plane is at 100. A layerDistance of 0 sets
// no limit of its own, which leaves the far plane in charge.
struct CullCase {
    const char* name;
    int layer;
    float layerDistance; // for layer 12
    float depth;         // box centre in front of the camera (box half size 0.5)
    FrameBuilder::Visibility expected;
};

class LayerCullTest : public FrameBuilderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(LayerCullTest, LayerDistanceLimitsOnlyItsLayer) {
    const CullCase& c = GetParam();
    Camera* camera = AddCamera("Main", {0, 0, 0});
    camera->SetFarClipPlane(100.f);
    // The braces zero the array, so layers other than 12 and 13 have no limit of their own.
    std::array<float, Camera::kLayerCount> distances{};
    distances[12] = c.layerDistance;
    // A second limited layer proves that the limit is looked up per layer: a box at 6 starts at
    // 5.5, past 5, though layer 12 would let it through with 20.
    distances[13] = 5.f;
    camera->SetLayerCullDistances(distances);
    MeshRenderer* box = AddBox({0, 0, c.depth}, c.layer);
    auto view = FrameBuilder::MakeView(*camera);
    // Classify tells why a box is rejected; the count below then confirms that a full Build
    // reaches the same decision.
    EXPECT_EQ(FrameBuilder::Classify(*camera, view, box->WorldBounds(), c.layer), c.expected);
    EXPECT_EQ(Drawn(), c.expected == FrameBuilder::Visibility::Visible ? 1 : 0);
}

using V = FrameBuilder::Visibility;
// The near face decides, half a unit before the centre: 20.4 - 0.5 = 19.9 is within 20 and draws,
// while 30 - 0.5 = 29.5 does not. At 101 the near face is at 100.5, past the far plane, and that
// counts as Distance; Frustum is expected for the box behind the camera.
INSTANTIATE_TEST_SUITE_P(Distances, LayerCullTest,
                         ::testing::Values(CullCase{"nearLayer12", 12, 20.f, 10.f, V::Visible},
                                           CullCase{"farLayer12", 12, 20.f, 30.f, V::Distance},
                                           // Straddling the limit still draws: only wholly-beyond objects go.
                                           CullCase{"straddling", 12, 20.f, 20.4f, V::Visible},
                                           CullCase{"zeroMeansFarPlane", 12, 0.f, 90.f, V::Visible},
                                           CullCase{"beyondFarPlane", 12, 0.f, 101.f, V::Distance},
                                           CullCase{"otherLayerUnlimited", 0, 20.f, 90.f, V::Visible},
                                           CullCase{"layer13", 13, 20.f, 6.f, V::Distance},
                                           CullCase{"behindCamera", 0, 0.f, -3.f, V::Frustum}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameBuilderTest, DistanceIsDepthAlongTheViewNotStraightLine) {
    Camera* camera = AddCamera("Main", {0, 0, 0});
    std::array<float, Camera::kLayerCount> distances{};
    distances[12] = 20.f;
    camera->SetLayerCullDistances(distances);
    // The box sits 45 degrees off the axis, so the view is widened to keep the frustum test from
    // rejecting it. Even its nearest edge is about 20.5 away in a straight line, past the limit of
    // 20, so only a depth measure lets it draw.
    camera->SetFieldOfView(120.f);
    // 15 ahead and 15 to the side: 21 away, but only 15 deep.
    AddBox({15, 0, 15}, 12);
    EXPECT_EQ(Drawn(), 1);
}

TEST_F(FrameBuilderTest, MaskAndFrustumCullAndSameMeshesShareOneBatch) {
    Camera* camera = AddCamera("Main", {0, 0, -10});
    // Clears bit 5 alone, so the camera sees every layer except 5.
    camera->SetCullingMask(~(1u << 5));
    auto other = std::make_shared<Mesh>(MeshBuilder::BuildMesh({ModelPrimitive{PrimitiveShape::Sphere}}));
    for (int i = 0; i < 3; ++i)
        AddBox({float(i) - 1.f, 0, 0});
    AddBox({0, 1, 0}, 0, other);
    AddBox({0, 0, 0}, 5); // masked out
    AddBox({500, 0, 0});  // outside the view
    // A disabled renderer is not even counted: three boxes, the sphere, the masked box and the far
    // one make the 6 expected below.
    AddBox({0, 0, 0})->SetEnabled(false);
    builder.Build(context.scene, frame);

    EXPECT_EQ(frame.stats.renderers, 6);
    EXPECT_EQ(frame.stats.culledByLayer, 1);
    EXPECT_EQ(frame.stats.culledByFrustum, 1);
    ASSERT_EQ(frame.passes.size(), 1u);
    ASSERT_EQ(frame.passes[0].batchCount, 2u);
    int boxes = 0, spheres = 0;
    for (auto& b : frame.batches)
        (b.mesh == UnitBox() ? boxes : spheres) += int(b.instanceCount);
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(spheres, 1);
    // Instances carry their world matrices.
    const DrawBatch& boxBatch = frame.batches[0].mesh == UnitBox() ? frame.batches[0] : frame.batches[1];
    // Column 3 of the matrix is the translation. The first box was added at x = -1, so the batch
    // keeps the order in which objects were added.
    EXPECT_EQ(glm::vec3(frame.instances[boxBatch.firstInstance].model[3]), glm::vec3(-1, 0, 0));
}

TEST_F(FrameBuilderTest, BatchesFollowTheSceneNotMeshAddresses) {
    // Coplanar faces of two meshes tie in the depth test, so the first drawn wins: an order by
    // address changed the picture from run to run.
    AddCamera("Main", {0, 0, -10});
    auto a = std::make_shared<Mesh>(MeshBuilder::BuildMesh({ModelPrimitive{PrimitiveShape::Sphere}}));
    auto b = std::make_shared<Mesh>(MeshBuilder::BuildMesh({ModelPrimitive{PrimitiveShape::Sphere}}));
    // The mesh at the greater address is added first, so sorting by address would put the batches
    // the wrong way round wherever the allocator placed them. std::less gives a total order even
    // for unrelated pointers, which a plain < does not promise.
    auto high = std::less<const Mesh*>()(a.get(), b.get()) ? b : a;
    auto low = high == a ? b : a;
    AddBox({-1, 0, 0}, 0, high);
    AddBox({0, 0, 0}, 0, low);
    // Returns to the first mesh after the second one was used, so it must join the existing batch
    // instead of opening a third.
    AddBox({1, 0, 0}, 0, high);
    builder.Build(context.scene, frame);

    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].mesh, high);
    EXPECT_EQ(frame.batches[0].instanceCount, 2u);
    EXPECT_EQ(frame.batches[1].mesh, low);
    // Instances of a batch lie side by side, so the array holds x = -1, 1, 0 and index 1 is the
    // third box.
    EXPECT_EQ(glm::vec3(frame.instances[1].model[3]), glm::vec3(1, 0, 0));
}

TEST_F(FrameBuilderTest, PassesFollowDepthAndLightsFollowTheirMask) {
    // Cameras are created in the reverse of their depth order, 5, 1, -1, so creation order cannot
    // pass for sorting.
    Camera* ui = AddCamera("UI", {0, 0, -10}, 5);
    Camera* craft = AddCamera("Craft", {0, 0, -10}, 1);
    Camera* main = AddCamera("Main", {0, 0, -10}, -1);
    craft->SetCullingMask(1u << 14);
    main->SetCullingMask(~(1u << 14));
    ui->SetCullingMask(1u << 5);
    craft->SetTargetTexture(RenderTexture::Create(256, 256));
    auto* sunObject = context.scene.CreateObject("Sun");
    sunObject->GetTransform().SetEulerAngles({90, 0, 0}); // pointing straight down
    auto* sun = sunObject->AddComponent<Light>();
    // The two light masks are complements, just like the masks of the main and craft cameras, so
    // each of those passes should take exactly one light.
    sun->SetCullingMask(~(1u << 14));
    sun->SetIntensity(2.f);
    sun->SetColor({1, 0.5f, 0.25f});
    auto* craftLight = context.scene.CreateObject("CraftLight")->AddComponent<Light>();
    craftLight->SetCullingMask(1u << 14);
    craftLight->SetAmbientColor({0.9f, 0.9f, 0.9f});
    AddBox({0, 0, 0}, 14);
    AddBox({0, 0, 0}, 0);
    builder.Build(context.scene, frame);

    ASSERT_EQ(frame.passes.size(), 3u);
    EXPECT_EQ(frame.passes[0].position, main->GetTransform().Position());
    EXPECT_EQ(frame.passes[1].target, craft->TargetTexture());
    EXPECT_EQ(frame.passes[1].pixelRect, glm::vec4(0, 0, 256, 256));
    EXPECT_EQ(frame.passes[0].lighting.count, 1);
    EXPECT_NEAR(glm::distance(frame.passes[0].lighting.direction[0], glm::vec3(0, -1, 0)), 0.f, 1e-5f);
    // Colour is multiplied by intensity: 2 * (1, 0.5, 0.25) = (2, 1, 0.5).
    EXPECT_EQ(frame.passes[0].lighting.color[0], glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(frame.passes[1].lighting.count, 1);
    EXPECT_EQ(frame.passes[1].lighting.ambient, glm::vec3(0.9f));
    EXPECT_EQ(frame.passes[0].batchCount, 1u);
    EXPECT_EQ(frame.passes[1].batchCount, 1u);
    // A camera with nothing to draw still gets its pass, only with no batches.
    EXPECT_EQ(frame.passes[2].batchCount, 0u);
    // Off objects draw nowhere.
    main->GetObject().SetActive(false);
    // Building again into the same frame must replace the earlier passes: 2 are expected, not 3 +
    // 2.
    builder.Build(context.scene, frame);
    EXPECT_EQ(frame.passes.size(), 2u);
}

TEST_F(FrameBuilderTest, ParticlesBecomeWorldQuadsFarToNearForCamerasOfTheirLayer) {
    Camera* main = AddCamera("Main", {0, 0, -10});
    Camera* ui = AddCamera("UI", {0, 0, -10}, 1);
    ui->SetCullingMask(1u << 5);
    auto* emitter = context.scene.CreateObject("Chips");
    emitter->SetLayer(0);
    emitter->GetTransform().SetPosition({0, 0, 5});
    auto* system = emitter->AddComponent<ParticleSystem>();
    ParticleSettings settings;
    // Keeps the system from starting by itself, so the 20 emitted below are the only particles.
    settings.playOnAwake = false;
    settings.simulationSpace = SimulationSpace::Local;
    settings.shape.type = ParticleShapeType::Box;
    settings.shape.box = {0, 0, 8}; // spread along the view axis
    system->SetSettings(settings);
    system->Emit(20);
    builder.Build(context.scene, frame);

    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[1].particleCount, 0u); // the UI camera does not draw layer 0
    const CameraPass& pass = frame.passes[0];
    ASSERT_EQ(pass.particleCount, 20u);
    auto particles = system->Particles();
    for (std::uint32_t i = 0; i < pass.particleCount; ++i) {
        // The index is relative to the pass, so firstParticle has to be added to reach the shared
        // array.
        const ParticleQuad& q = frame.particles[pass.firstParticle + i];
        // Local-space particles are placed by the emitter's transform.
        EXPECT_NEAR(q.position.z, 5.f, 4.001f);
        if (i > 0) {
            EXPECT_GE(frame.particles[pass.firstParticle + i - 1].position.z, q.position.z);
        }
    }
    EXPECT_EQ(main->GetTransform().Position().z, -10.f);
    // The emitter only shifts its particles, so the one with the greatest local z is also the
    // farthest in the world and must be the first quad. Matching sizes show that the quad came
    // from that particle.
    EXPECT_FLOAT_EQ(
        frame.particles[pass.firstParticle].size,
        std::max_element(particles.begin(), particles.end(), [](const Particle& a, const Particle& b) {
            return a.position.z < b.position.z;
        })->size);
}

} // namespace
} // namespace tc
