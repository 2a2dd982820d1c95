/*
 * Follows a model from a JSON file on disk to objects in a scene. The fixture writes its models
 * into a temporary folder and points the context's resources at it, so the render module's library
 * loads them by name as it would any other. The tests then build objects from the loaded model,
 * either directly with ModelInstantiator or through prefab components, and look at hierarchy,
 * shared meshes, layers and logged failures. The last two need no model file: they build box
 * meshes in code and cast rays at them.
 */
#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshPicker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstantiator.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace tc {
namespace {

// ArmR has a position but no primitives and Spare is inactive, which gives the tests a node that
// only carries a child and a branch that starts switched off.
const char* kWorker = R"({
  "name": "Worker",
  "children": [
    { "name": "Body", "primitives": [ { "shape": "box", "position": [0, 0.5, 0] } ],
      "children": [
        { "name": "Head", "position": [0, 1.3, 0], "primitives": [ { "shape": "sphere", "scale": 0.6 } ] },
        { "name": "ArmR", "position": [0.6, 0.9, 0],
          "children": [ { "name": "Axe", "position": [0, -0.5, 0.3], "primitives": [ { "shape": "box", "scale": [0.1, 0.8, 0.1] } ] } ] } ] },
    { "name": "Spare", "active": false, "children": [ { "name": "Hat", "primitives": [ { "shape": "cone" } ] } ] }
  ]
})";

class ModelInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_Dir = std::filesystem::temp_directory_path() / ("tc-render-models-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "Models" / "Character");
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before anything loads it.
        std::ofstream(m_Dir / "Models" / "Character" / "Worker.json") << kWorker;
        std::ofstream(m_Dir / "Models" / "Character" / "Broken.json")
            << R"({"name": "B", "primitives": [{"shape": "torus"}]})";
        context.resources.SetRoots({m_Dir});
        module = std::make_unique<RenderModule>(context);
    }
    void TearDown() override {
        // The module goes first, while the context it was built on and the folder it loads from
        // still exist.
        module.reset();
        std::filesystem::remove_all(m_Dir);
    }

    // Declared before the module, which is constructed from it, so it is also destroyed after it.
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<RenderModule> module;
    std::filesystem::path m_Dir;
};

TEST_F(ModelInstanceTest, ObjectsMirrorTheNodesAndShareMeshes) {
    auto model = module->Models().Load("Character/Worker");
    ASSERT_TRUE(model);
    // The second load returns the very same pointer, not an equal copy.
    EXPECT_EQ(module->Models().Load("Character/Worker"), model); // built once
    SceneObject* a = ModelInstantiator::Instantiate(context.scene, *model);
    SceneObject* b = ModelInstantiator::Instantiate(context.scene, *model);

    Transform* axe = a->GetTransform().Find("Body/ArmR/Axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(a->GetTransform().Find("Body")->GetChild(0)->Object().Name(), "Head");
    // A renderer is added only where a node has a mesh; ArmR and the root have no primitives, so
    // they get none.
    EXPECT_EQ(a->GetTransform().Find("Body/ArmR")->Object().GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(a->GetComponent<MeshRenderer>(), nullptr);
    // Inactive nodes start switched off, with their subtree.
    EXPECT_FALSE(a->GetTransform().Find("Spare")->Object().ActiveSelf());
    // Hat is not marked inactive itself; it is off because its parent Spare is.
    EXPECT_FALSE(a->GetTransform().Find("Spare/Hat")->Object().ActiveInHierarchy());
    EXPECT_TRUE(a->GetTransform().Find("Body")->Object().ActiveInHierarchy());
    auto* axeRenderer = axe->Object().GetComponent<MeshRenderer>();
    ASSERT_NE(axeRenderer, nullptr);
    // Both instances point at one mesh, so a second worker adds objects but no geometry.
    EXPECT_EQ(axeRenderer->GetMesh(),
              b->GetTransform().Find("Body/ArmR/Axe")->Object().GetComponent<MeshRenderer>()->GetMesh());

    // Moving a node moves its mesh's world bounds: the arm swings the axe.
    a->GetTransform().SetPosition({10, 0, 0});
    Bounds before = axeRenderer->WorldBounds();
    // The axe's centre is the sum of the offsets above it: x is 10 + 0.6, and y is 0.9 for the arm
    // less 0.5 for the axe.
    EXPECT_NEAR(before.Center().x, 10.6f, 1e-4f);
    EXPECT_NEAR(before.Center().y, 0.4f, 1e-4f);
    a->GetTransform().Find("Body/ArmR")->SetLocalEulerAngles({0, 0, 180});
    // Half a turn about z flips the axe's offset from -0.5 to +0.5 above the arm, so the height
    // becomes 0.9 + 0.5.
    EXPECT_NEAR(axeRenderer->WorldBounds().Center().y, 1.4f, 1e-4f);
}

TEST_F(ModelInstanceTest, PrefabBuildsTheModelAfterItsOwnChildrenOnItsLayer) {
    auto prefab = Prefab::Parse("Test/Worker", R"({
        "name": "Feller", "layer": 9, "position": [0, 0, 5],
        "components": [ { "type": "ModelRenderer", "model": "Character/Worker" } ],
        "children": [ { "name": "Marker" } ] })");
    ASSERT_TRUE(prefab);
    SceneObject* feller = context.scene.Instantiate(*prefab);
    // Marker from the prefab, then Body and Spare from the model. The model's nodes hang directly
    // under Feller, with no "Worker" object in between.
    ASSERT_EQ(feller->GetTransform().ChildCount(), 3);
    EXPECT_EQ(feller->GetTransform().GetChild(0)->Object().Name(), "Marker");
    SceneObject& head = feller->GetTransform().Find("Body/Head")->Object();
    // The model's objects take the layer of the prefab object that carries the ModelRenderer, even
    // two levels down.
    EXPECT_EQ(head.Layer(), 9);
    EXPECT_NEAR(head.GetTransform().Position().z, 5.f, 1e-5f);
}

TEST_F(ModelInstanceTest, MeshRendererFieldsPickOneNode) {
    auto prefab = Prefab::Parse("Test/Head", R"({ "name": "JustTheHead",
        "components": [ { "type": "MeshRenderer", "model": "Character/Worker", "node": "Body/Head", "tint": [1, 0, 0, 1] } ] })");
    SceneObject* object = context.scene.Instantiate(*prefab);
    auto* renderer = object->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The component takes its mesh from the same library model, so the pointers match. Head's
    // place within the worker is not checked here.
    EXPECT_EQ(renderer->GetMesh(), module->Models().Load("Character/Worker")->Find("Body/Head")->mesh);
    EXPECT_EQ(renderer->Tint(), glm::vec4(1, 0, 0, 1));
}

TEST_F(ModelInstanceTest, MissingAndBrokenModelsAreLoggedOnceAndTheGameGoesOn) {
    LogCapture log;
    // Three rounds for each name show that a failure is remembered: every load returns null, but
    // the log gets one line per model.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(module->Models().Load("Character/Nobody"), nullptr);
        EXPECT_EQ(module->Models().Load("Character/Broken"), nullptr);
    }
    EXPECT_EQ(log.Count("Models/Character/Nobody"), 1);
    EXPECT_EQ(log.Count("unknown shape 'torus'"), 1);

    auto prefab = Prefab::Parse("Test/Ghost", R"({ "name": "Ghost",
        "components": [ { "type": "MeshRenderer", "model": "Character/Worker", "node": "Tail" } ] })");
    SceneObject* ghost = context.scene.Instantiate(*prefab);
    // An unknown node leaves the component on the object without a mesh, and the reason goes to
    // the log.
    EXPECT_FALSE(ghost->GetComponent<MeshRenderer>()->GetMesh());
    EXPECT_TRUE(log.Contains("has no node 'Tail'"));
}

TEST_F(ModelInstanceTest, RaycastHitsTheScaledRotatedMeshAtItsWorldDistance) {
    SceneObject* box = context.scene.CreateObject("Box");
    ModelPrimitive p;
    box->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::BuildMesh({p})));
    box->GetTransform().SetPosition({0, 0, 10});
    box->GetTransform().SetLocalScale({4, 4, 4});
    box->GetTransform().SetEulerAngles({0, 45, 0});
    auto* renderer = box->GetComponent<MeshRenderer>();
    auto t = renderer->Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(t);
    // Scale 4 gives the box a half width of 2, and a 45 degree turn puts an edge 2 * sqrt(2),
    // about 2.83, in front of the centre, so the hit is near 7.17. The distance is in world units
    // despite the object's scale.
    EXPECT_NEAR(*t, 10.f - 2.f * std::sqrt(2.f), 1e-4f); // the rotated box's corner faces the ray
    // The scaled box reaches only from y -2 to 2, so a ray at height 5 passes over it.
    EXPECT_FALSE(renderer->Raycast({0, 5, 0}, {0, 0, 1}));
}

TEST_F(ModelInstanceTest, PickFindsTheNearestDrawnMeshInTheMask) {
    auto box = std::make_shared<Mesh>(MeshBuilder::BuildMesh({ModelPrimitive{}}));
    auto add = [&](const char* name, float z, int layer) {
        auto* o = context.scene.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({0, 0, z});
        return o->AddComponent<MeshRenderer>(box);
    };
    MeshRenderer* far = add("Far", 20, 0);
    MeshRenderer* near = add("Near", 10, 0);
    MeshRenderer* ui = add("OnUiLayer", 5, 5);
    Ray ray{{0, 0, 0}, {0, 0, 1}};

    // The mask has one bit per layer. Leaving out bit 5 hides the box at z 5, so the nearest hit
    // is the front face of the one at z 10, half a unit closer: 9.5.
    auto hit = MeshPicker::Raycast(context.scene, ray, ~(1u << 5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->renderer, near);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-4f);
    EXPECT_EQ(MeshPicker::Raycast(context.scene, ray)->renderer, ui);
    // An inactive object is no longer picked, so the ray goes on to the box at z 20.
    near->GetObject().SetActive(false);
    EXPECT_EQ(MeshPicker::Raycast(context.scene, ray, 1u)->renderer, far);
    // The far box's front face is at 19.5, beyond the limit of 15.
    EXPECT_FALSE(MeshPicker::Raycast(context.scene, ray, 1u, 15.f));
    EXPECT_FALSE(MeshPicker::Raycast(context.scene, Ray{{0, 5, 0}, {0, 0, 1}}));
}

} // namespace
} // namespace tc
