/*
 * Checks the way from model JSON to meshes. ModelAsset::Parse turns the JSON into a tree of nodes,
 * and MeshBuilder::Build turns that tree into meshes with bounds. One small tree serves both tests
 * of accepted input, while a table of malformed models drives the parameterised test, in which
 * Parse must return nothing and put the reason in the caller's error string.
 */
#include "engine/render/ModelAsset.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tc {
namespace {

// The first two tests reach into this by child index and expect heights and triangle counts worked
// out from it, so a change of order, scale or shape here needs new numbers there.
const char* kTree = R"({
  "name": "Tree",
  "palette": { "bark": "#80402080" },
  "children": [
    { "name": "Crown", "position": [0, 3, 0],
      "primitives": [ { "shape": "cone", "scale": [2, 2, 2], "color": [0.2, 0.8, 0.3] } ],
      "children": [ { "name": "Tip", "position": [0, 1.5, 0], "primitives": [ { "shape": "sphere", "scale": 0.5 } ] } ] },
    { "name": "Trunk", "primitives": [ { "shape": "cylinder", "position": [0, 1, 0], "scale": [0.5, 2, 0.5], "color": "bark" } ] },
    { "name": "Stump" }
  ]
})";

TEST(ModelAssetTest, NodesKeepTheirOrderPoseAndColours) {
    std::string error;
    auto asset = ModelAsset::Parse(nlohmann::json::parse(kTree), "Models/Tree", &error);
    ASSERT_TRUE(asset) << error;
    const ModelNode& root = asset->Root();
    // Asserted, not just expected, because the lines below index the children without a check.
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[1].name, "Trunk");
    EXPECT_EQ(root.children.back().name, "Stump");
    EXPECT_EQ(root.children[0].position, glm::vec3(0, 3, 0));
    // A single number for the scale is spread over the three axes, so 0.5 becomes (0.5, 0.5, 0.5).
    EXPECT_EQ(root.children[0].children[0].primitives[0].scale, glm::vec3(0.5f));
    glm::vec4 bark = root.children[1].primitives[0].color;
    // The trunk's colour is the palette name "bark", looked up as #80402080; red and alpha are
    // both 0x80, which is 128 / 255.
    EXPECT_NEAR(bark.r, 128 / 255.f, 1e-6f);
    EXPECT_NEAR(bark.a, 128 / 255.f, 1e-6f);
}

TEST(ModelAssetTest, BuiltModelHasMeshesWhereNodesHaveShapesAndSubtreeBounds) {
    auto asset = ModelAsset::Parse(nlohmann::json::parse(kTree), "Models/Tree", nullptr);
    ASSERT_TRUE(asset);
    auto model = MeshBuilder::Build(*asset);
    EXPECT_FALSE(model->root.mesh);
    const ModelMeshNode* crown = model->Find("Crown");
    const ModelMeshNode* tip = model->Find("Crown/Tip");
    ASSERT_TRUE(crown && tip);
    // A node without primitives is still found by its path and just has no mesh, whereas a path
    // with a wrong last step gives null.
    EXPECT_FALSE(model->Find("Stump")->mesh);
    EXPECT_EQ(model->Find("Crown/Nope"), nullptr);
    // Crown's own mesh spans y -1..1 locally; the tip reaches 1.5 + 0.25 above the crown.
    EXPECT_NEAR(crown->mesh->bounds.max.y, 1.f, 1e-5f);
    EXPECT_NEAR(crown->subtreeBounds.max.y, 1.75f, 1e-5f);
    // In root space: trunk from 0, tip top at 3 + 1.75.
    EXPECT_NEAR(model->GetBounds().min.y, 0.f, 1e-5f);
    EXPECT_NEAR(model->GetBounds().max.y, 4.75f, 1e-5f);
    // The tree's three primitives add up to 112 triangles; the root and Stump have none to add.
    EXPECT_EQ(model->TriangleCount(), 16 + 64 + 32);
}

struct BadModel {
    const char* json;
    // A part of the expected error text. The case's test name is made from it too, and GoogleTest
    // needs those names to differ.
    const char* message;
};

class BadModelTest : public ::testing::TestWithParam<BadModel> {};

TEST_P(BadModelTest, IsRefusedWithAReason) {
    std::string error;
    // The text must be valid JSON, since json::parse throws on a syntax error before Parse gets to
    // refuse the model.
    auto asset = ModelAsset::Parse(nlohmann::json::parse(GetParam().json), "Models/Bad", &error);
    EXPECT_FALSE(asset);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadModelTest,
    ::testing::Values(
        BadModel{R"([1, 2])", "must be a JSON object"}, BadModel{R"({"primitives": []})", "needs a name"},
        BadModel{R"({"name": "a/b"})", "without '/'"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "torus"}]})", "unknown shape 'torus'"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "box", "color": "red"}]})", "colour 'red'"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "box", "position": [1, 2]}]})",
                 "'position' must be"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "cylinder", "segments": 2}]})",
                 "segments must be"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "capsule", "height": 0.5}]})",
                 "at least its diameter"},
        BadModel{R"({"name": "M", "children": [{"name": "A"}, {"name": "A"}]})",
                 "two children are named 'A'"},
        BadModel{R"({"name": "M", "primitives": [{"shape": "box", "scale": "big"}]})", "'scale' must be"}),
    // Named by the reason each is refused for.
    [](const ::testing::TestParamInfo<BadModel>& info) { return tc::testing::CaseName(info.param.message); });

} // namespace
} // namespace tc
