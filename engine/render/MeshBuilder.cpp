/*
 * Turns a tree of primitive descriptions into flat-shaded triangle meshes. Each primitive yields a
 * unit-sized shape in a sink plus a point inside it; AppendPrimitive moves the triangles into node
 * space, computes face normals and uses that point to wind them outwards, so the shape code need
 * not care about winding. BuildNode recurses through the asset, makes a mesh for nodes that have
 * primitives and grows the bounds from the leaves up. Find and TriangleCount walk the finished
 * tree.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/scene/Transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>

namespace tc {

namespace {

// Clamps each channel and rounds it to a byte, red lowest: (1, 0.5, 0, 1) becomes 0xff0080ff.
std::uint32_t PackColor(const glm::vec4& c) {
    auto byte = [](float v) {
        return std::uint32_t(std::lround(glm::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Trs(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), position);
    m *= glm::mat4_cast(Transform::FromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

// Collects unit-space triangles of one primitive; orientation is fixed afterwards.
struct TriangleSink {
    std::vector<glm::vec3> points; // three per triangle
    void Add(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        points.push_back(a);
        points.push_back(b);
        points.push_back(c);
    }
    // Splits along the a-c diagonal, so the corners must be given in order around the edge.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        Add(a, b, c);
        Add(a, c, d);
    }
};

// A surface of revolution about y through the profile rings (y, radius); rings of radius 0 close
// the shape with a fan.
void Revolve(const std::vector<glm::vec2>& profile, int segments, TriangleSink& sink) {
    const float step = glm::two_pi<float>() / float(segments);
    // Half a step of offset puts a flat face towards +z.
    auto at = [&](const glm::vec2& ring, int s) {
        // With 4 segments the corners lie at 45, 135, 225 and 315 degrees, so the face between the
        // last and the first looks along +z.
        float a = (float(s) + 0.5f) * step;
        return glm::vec3(std::sin(a) * ring.y, ring.x, std::cos(a) * ring.y);
    };
    for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = at(profile[j], s), b = at(profile[j], s + 1);
            glm::vec3 c = at(profile[j + 1], s + 1), d = at(profile[j + 1], s);
            // At a ring of radius 0 all its points coincide, so one of the two triangles would
            // have no area. Skipping it leaves a fan around the pole.
            if (profile[j].y > 0.f)
                sink.Add(a, b, c);
            if (profile[j + 1].y > 0.f)
                sink.Add(a, c, d);
        }
    }
}

// Rings of a sphere of radius 0.5 split at the equator, the halves pushed apart by gap.
std::vector<glm::vec2> SphereProfile(int rings, float gap) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = glm::pi<float>() * float(i) / float(rings); // 0 at the bottom pole
        float y = -std::cos(theta) * 0.5f;
        float r = std::sin(theta) * 0.5f;
        // The sine of a float pi is not exactly 0, while Revolve compares the radius with 0 to
        // find the poles.
        if (i == 0 || i == rings)
            r = 0.f;
        // The equator ring is doubled, and the band between the two copies becomes the straight
        // side. This needs an even ring count; with an odd one no ring lies on the equator.
        if (gap > 0.f && i * 2 == rings) {
            profile.push_back({y - gap, r});
            profile.push_back({y + gap, r});
            continue;
        }
        profile.push_back({y + (i * 2 < rings ? -gap : gap), r});
    }
    return profile;
}

// Unit-space triangles and a point strictly inside the shape.
glm::vec3 UnitShape(const ModelPrimitive& p, TriangleSink& sink) {
    const int segments = p.segments > 0 ? p.segments : MeshBuilder::kDefaultSegments;
    switch (p.shape) {
    case PrimitiveShape::Box: {
        glm::vec3 v[8];
        // The bits of i choose the side on x, y and z: corner 5 is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            v[i] = {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        sink.Quad(v[0], v[1], v[3], v[2]); // -z
        sink.Quad(v[4], v[5], v[7], v[6]); // +z
        sink.Quad(v[0], v[2], v[6], v[4]); // -x
        sink.Quad(v[1], v[3], v[7], v[5]); // +x
        sink.Quad(v[0], v[1], v[5], v[4]); // -y
        sink.Quad(v[2], v[3], v[7], v[6]); // +y
        return glm::vec3(0.f);
    }
    case PrimitiveShape::Wedge: {
        // Full square at the bottom and at the back (-z); the slope runs from the back top edge
        // down to the front bottom edge.
        glm::vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f},
            b3{-0.5f, -0.5f, 0.5f};
        glm::vec3 t0{-0.5f, 0.5f, -0.5f}, t1{0.5f, 0.5f, -0.5f};
        sink.Quad(b0, b1, b2, b3);
        sink.Quad(b0, b1, t1, t0);
        sink.Quad(t0, t1, b2, b3);
        sink.Add(b0, t0, b3);
        sink.Add(b1, t1, b2);
        // The centroid of the triangular cross-section; the origin would lie on the slope itself
        // and could not tell its two sides apart.
        return {0.f, -1.f / 6.f, -1.f / 6.f};
    }
    case PrimitiveShape::Cylinder:
        // The first and last rings have radius 0 at the cap heights, which closes both ends with
        // flat fans.
        Revolve({{-0.5f, 0.f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.f}}, segments, sink);
        return glm::vec3(0.f);
    case PrimitiveShape::Cone:
        Revolve({{-0.5f, 0.f}, {-0.5f, 0.5f}, {0.5f, 0.f}}, segments, sink);
        // A quarter of the way up from the base, well inside the cone.
        return {0.f, -0.25f, 0.f};
    case PrimitiveShape::Sphere: {
        int rings = std::max(3, segments / 2 + 1);
        Revolve(SphereProfile(rings, 0.f), segments, sink);
        return glm::vec3(0.f);
    }
    case PrimitiveShape::Capsule: {
        int rings = std::max(2, segments / 2);
        rings += rings % 2; // an equator ring to split at
        // The height includes both round ends: height 2 gives a gap of 0.5, so y runs from -1 to
        // 1. A height of 1 or less gives a plain sphere.
        Revolve(SphereProfile(rings, std::max(0.f, p.height * 0.5f - 0.5f)), segments, sink);
        return glm::vec3(0.f);
    }
    }
    return glm::vec3(0.f);
}

} // namespace

glm::mat4 ModelMeshNode::LocalMatrix() const {
    return Trs(position, rotation, scale);
}

// Follows child names separated by slashes from the root. An empty path gives the root itself, and
// the first child with a matching name wins, without trying later ones of the same name. The
// result points into this model and is valid only as long as the model is.
const ModelMeshNode* Model::Find(std::string_view path) const {
    const ModelMeshNode* node = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        const ModelMeshNode* next = nullptr;
        for (auto& c : node->children)
            if (c.name == name) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        node = next;
        // Without a slash this was the last name, and the emptied path ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

int Model::TriangleCount() const {
    int total = 0;
    // A lambda cannot name itself, so it is passed in as self to recurse. Inactive nodes are
    // counted as well.
    auto walk = [&](auto& self, const ModelMeshNode& n) -> void {
        if (n.mesh)
            total += n.mesh->TriangleCount();
        for (auto& c : n.children)
            self(self, c);
    };
    walk(walk, root);
    return total;
}

void MeshBuilder::AppendPrimitive(const ModelPrimitive& primitive, std::vector<MeshVertex>& out) {
    TriangleSink sink;
    glm::vec3 inside = UnitShape(primitive, sink);
    glm::mat4 m = Trs(primitive.position, primitive.rotation, primitive.scale);
    // The inside point takes the same transform as the corners, so it stays inside the transformed
    // shape.
    glm::vec3 centre = glm::vec3(m * glm::vec4(inside, 1.f));
    std::uint32_t rgba = PackColor(primitive.color);
    for (std::size_t i = 0; i < sink.points.size(); i += 3) {
        glm::vec3 a = glm::vec3(m * glm::vec4(sink.points[i], 1.f));
        glm::vec3 b = glm::vec3(m * glm::vec4(sink.points[i + 1], 1.f));
        glm::vec3 c = glm::vec3(m * glm::vec4(sink.points[i + 2], 1.f));
        // Taken from the transformed corners, so uneven scales need no separate normal matrix. Its
        // length is twice the triangle's area.
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f)
            continue; // flattened by a zero scale
        n /= len;
        // Every shape is convex, so "away from a point inside" is outwards whatever the scale.
        if (glm::dot(n, (a + b + c) / 3.f - centre) < 0.f) {
            // Swapping two corners reverses the winding to agree with the flipped normal; a
            // mirroring scale such as (-1, 1, 1) makes this necessary.
            std::swap(b, c);
            n = -n;
        }
        out.push_back({a, n, rgba});
        out.push_back({b, n, rgba});
        out.push_back({c, n, rgba});
    }
}

Mesh MeshBuilder::BuildMesh(const std::vector<ModelPrimitive>& primitives) {
    Mesh mesh;
    for (auto& p : primitives)
        AppendPrimitive(p, mesh.vertices);
    for (auto& v : mesh.vertices)
        mesh.bounds.Encapsulate(v.position);
    return mesh;
}

namespace {

// The subtree bounds are in the node's own space, without its own transform. Each child's bounds
// are brought in through that child's local matrix, and inactive children count too.
ModelMeshNode BuildNode(const ModelNode& node) {
    ModelMeshNode out;
    out.name = node.name;
    out.position = node.position;
    out.rotation = node.rotation;
    out.scale = node.scale;
    out.active = node.active;
    if (!node.primitives.empty()) {
        auto mesh = std::make_shared<Mesh>(MeshBuilder::BuildMesh(node.primitives));
        // Assigns rather than extends, so it has to run before the children are added.
        out.subtreeBounds = mesh->bounds;
        out.mesh = std::move(mesh);
    }
    for (auto& child : node.children) {
        out.children.push_back(BuildNode(child));
        out.subtreeBounds.Encapsulate(
            out.children.back().subtreeBounds.Transformed(out.children.back().LocalMatrix()));
    }
    return out;
}

} // namespace

// The model is filled in while still mutable and handed out as const, so it can be shared from
// then on.
std::shared_ptr<const Model> MeshBuilder::Build(const ModelAsset& asset) {
    auto model = std::make_shared<Model>();
    model->path = asset.Path();
    model->root = BuildNode(asset.Root());
    return model;
}

} // namespace tc
