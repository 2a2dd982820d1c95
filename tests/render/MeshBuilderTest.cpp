/*
 * Checks that primitives become closed, outward-facing triangle meshes with correct normals,
 * bounds, colours and ray hits. Meshes here have no index list: every three vertices in a row form
 * one triangle, and the helpers walk them in that step. The shape cases compare triangle counts
 * and volumes with exact geometry where a simple formula exists, and with the bounding box where
 * it does not.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace tc {
namespace {

// Signed volume by the divergence theorem: positive only when every face is wound outwards,
// and equal to the true volume only when the surface is closed.
float SignedVolume(const Mesh& mesh) {
    // Each triangle adds six times the signed volume of the tetrahedron it forms with the origin,
    // hence the division at the end. Summing in double keeps rounding errors small.
    double v = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3)
        v += glm::dot(mesh.vertices[i].position,
                      glm::cross(mesh.vertices[i + 1].position, mesh.vertices[i + 2].position));
    return float(v / 6.0);
}

// Each stored normal is the face normal and agrees with the winding.
void ExpectNormalsMatchWinding(const Mesh& mesh) {
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        glm::vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                  c = mesh.vertices[i + 2].position;
        // A triangle without area would give NaN here and fail the comparison below, so this also
        // catches degenerate faces.
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        ASSERT_NEAR(glm::dot(n, mesh.vertices[i].normal), 1.f, 1e-4f) << "triangle " << i / 3;
        ASSERT_EQ(mesh.vertices[i].normal, mesh.vertices[i + 2].normal);
    }
}

// Area of a regular polygon whose corners lie at distance r, as n triangles of r * r * sin(2 pi /
// n) / 2 each. Eight sides with r = 0.5 give about 0.707, less than the circle's 0.785, because
// the mesh has flat sides.
float PolygonArea(int n, float r) {
    return 0.5f * float(n) * r * r * std::sin(glm::two_pi<float>() / float(n));
}

// The volume is for scale 1; the test multiplies it by the scale. Zero segments leaves the choice
// to the builder, which gives the cylinder 8 sides: 32 triangles, 4 for each side.
struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    int segments;
    glm::vec3 scale;
    int triangles;
    float volume; // negative: only check 0 < volume < the bounding box's
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, ClosedOutwardMeshInsideItsUnitBox) {
    const ShapeCase& c = GetParam();
    ModelPrimitive p;
    p.shape = c.shape;
    p.segments = c.segments;
    p.scale = c.scale;
    Mesh mesh = MeshBuilder::BuildMesh({p});

    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    ExpectNormalsMatchWinding(mesh);
    float volume = SignedVolume(mesh);
    // Taken as an absolute value because a mirrored scale has a negative product, while an
    // outward-facing mesh must still have a positive volume.
    float scaleVolume = std::abs(c.scale.x * c.scale.y * c.scale.z);
    if (c.volume > 0)
        EXPECT_NEAR(volume, c.volume * scaleVolume, 1e-4f);
    else {
        EXPECT_GT(volume, 0.f);
        EXPECT_LT(volume, scaleVolume * (c.shape == PrimitiveShape::Capsule ? 2.f : 1.f));
    }
    glm::vec3 half = glm::abs(c.scale) * 0.5f;
    // A capsule is twice as tall as the other shapes at the same scale, so it reaches scale.y from
    // the centre instead of half of it.
    if (c.shape == PrimitiveShape::Capsule)
        half.y *= 2.f;
    EXPECT_TRUE(glm::all(glm::lessThanEqual(mesh.bounds.max, half + 1e-5f)));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(mesh.bounds.min, -half - 1e-5f)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"box", PrimitiveShape::Box, 0, {1, 1, 1}, 12, 1.f},
        ShapeCase{"stretchedBox", PrimitiveShape::Box, 0, {2, 0.5f, 3}, 12, 1.f},
        // A mirrored primitive must still face outwards.
        ShapeCase{"mirroredBox", PrimitiveShape::Box, 0, {-1, 1, 1}, 12, 1.f},
        ShapeCase{"wedge", PrimitiveShape::Wedge, 0, {1, 1, 1}, 8, 0.5f},
        ShapeCase{"cylinder8", PrimitiveShape::Cylinder, 0, {1, 1, 1}, 32, PolygonArea(8, 0.5f)},
        ShapeCase{"cylinder5", PrimitiveShape::Cylinder, 5, {1, 2, 1}, 20, PolygonArea(5, 0.5f)},
        ShapeCase{"cone", PrimitiveShape::Cone, 6, {1, 1, 1}, 12, PolygonArea(6, 0.5f) / 3.f},
        ShapeCase{"sphere", PrimitiveShape::Sphere, 8, {1, 1, 1}, 64, -1.f},
        ShapeCase{"capsule", PrimitiveShape::Capsule, 8, {1, 1, 1}, 64, -1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, PrimitivePoseAndColourReachTheVertices) {
    ModelPrimitive p;
    p.position = {1, 2, 3};
    p.rotation = {0, 45, 0};
    p.color = {1.f, 0.5f, 0.f, 1.f};
    Mesh mesh = MeshBuilder::BuildMesh({p});
    // Turned by 45 degrees about y, the unit square reaches half its diagonal, about 0.707, along
    // x and z. That puts min.x near 0.293 and max.z near 3.707, while y stays at 2 - 0.5.
    float r = std::sqrt(0.5f);
    EXPECT_NEAR(mesh.bounds.min.x, 1 - r, 1e-5f);
    EXPECT_NEAR(mesh.bounds.max.z, 3 + r, 1e-5f);
    EXPECT_NEAR(mesh.bounds.min.y, 1.5f, 1e-5f);
    // Red is in the lowest byte, and 0.5 * 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(mesh.vertices[0].rgba, 0xff0080ffu); // r = ff, g = 80, b = 00, a = ff
}

TEST(MeshBuilderTest, ZeroScaleDropsFlatTrianglesInsteadOfNaNNormals) {
    ModelPrimitive p;
    // Flattening y leaves the four sides without area, and normalizing their zero cross products
    // would give NaN. The top and bottom keep two triangles each.
    p.scale = {1, 0, 1};
    Mesh mesh = MeshBuilder::BuildMesh({p});
    EXPECT_EQ(mesh.TriangleCount(), 4); // only the top and bottom faces keep an area
    for (auto& v : mesh.vertices)
        EXPECT_FALSE(std::isnan(v.normal.x));
}

TEST(MeshBuilderTest, RaycastFindsTheNearestFace) {
    ModelPrimitive p;
    p.scale = {2, 2, 2};
    Mesh mesh = MeshBuilder::BuildMesh({p});
    // The box spans -1 to 1, so the ray meets z = -1 after 4 units; the far face would give 6.
    auto t = mesh.Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 4.f, 1e-5f);
    // At x = 3 the ray passes beside the box, which ends at x = 1.
    EXPECT_FALSE(mesh.Raycast({3, 0, -5}, {0, 0, 1}));
    EXPECT_FALSE(mesh.Raycast({0, 0, 5}, {0, 0, 1})); // behind the origin
}

} // namespace
} // namespace tc
