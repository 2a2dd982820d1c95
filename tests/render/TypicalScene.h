/*
 * Fills a scene and a UI draw list with a fixed, repeatable load. BuildTypicalScene creates the
 * objects in the context's scene, loads models through the render module's library, and hands back
 * pointers to the few objects a caller may want to move or change. BuildHud is independent of it
 * and writes vertices, indices and commands straight into a list supplied by the caller. Positions
 * come from loop counters and not from random numbers, so each run gives the same layout.
 */
#pragma once

// A level-sized scene for the renderer's tests and benchmarks: a ground strip, 30 trees in
// areas along +z, 20 workers, a truck on the lane, logs, rocks and bushes, the main camera
// above and behind, a sun; plus a HUD-sized UI draw list.

#include "engine/app/EngineContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstantiator.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIDrawList.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <memory>

namespace tc::testing {

// Plain pointers to objects that belong to the scene. The truck stays null, and workers holds
// fewer than 20, when their models do not load.
struct TypicalScene {
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<SceneObject*> workers;
    SceneObject* truck = nullptr;
};

inline TypicalScene BuildTypicalScene(EngineContext& context, RenderModule& module) {
    TypicalScene out;
    Scene& scene = context.scene;
    auto* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    out.camera = cameraObject->AddComponent<Camera>();
    out.camera->SetFieldOfView(50.f);
    out.camera->SetBackgroundColor({0.55f, 0.80f, 0.95f, 1.f});
    cameraObject->GetTransform().SetPosition({0.f, 19.f, -8.f});
    cameraObject->GetTransform().SetEulerAngles({58.f, 0.f, 0.f});
    // Layers 12 and 13 are where the rocks and bushes are placed further down; the numbers must
    // stay the same in both places.
    std::array<float, Camera::kLayerCount> distances{};
    distances[12] = 40.f;
    distances[13] = 60.f;
    out.camera->SetLayerCullDistances(distances);

    auto* sunObject = scene.CreateObject("Sun");
    sunObject->GetTransform().SetEulerAngles({50.f, -35.f, 0.f});
    out.sun = sunObject->AddComponent<Light>();
    out.sun->SetIntensity(0.85f);

    ModelPrimitive groundShape;
    groundShape.scale = {26.f, 1.f, 70.f};
    groundShape.color = {0.55f, 0.82f, 0.38f, 1.f};
    ModelPrimitive lane = groundShape;
    // Lifts the top of the lane 0.02 above the ground's. At the same height the two surfaces would
    // flicker through each other.
    lane.position = {0.f, 0.02f, 0.f};
    lane.scale = {26.f, 1.f, 3.2f};
    lane.color = {0.80f, 0.68f, 0.48f, 1.f};
    auto* ground = scene.CreateObject("Ground");
    ground->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::BuildMesh({groundShape})));
    // The slab is 1 thick, so a centre at -0.5 puts its top at y 0, where the models stand. It
    // runs from z -7 to 63.
    ground->GetTransform().SetPosition({0.f, -0.5f, 28.f});
    auto* road = scene.CreateObject("Lane");
    road->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::BuildMesh({lane})));
    road->GetTransform().SetPosition({0.f, -0.5f, 1.5f});

    // Loads, places and turns one model. A model that does not load gives null and is left out, so
    // the scene can still be built with fewer objects.
    auto place = [&](const char* model, glm::vec3 position, float yaw, int layer = 0) -> SceneObject* {
        auto built = module.Models().Load(model);
        if (!built)
            return nullptr;
        SceneObject* object = ModelInstantiator::Instantiate(scene, *built);
        object->SetLayerRecursively(layer);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles({0.f, yaw, 0.f});
        return object;
    };
    for (int i = 0; i < 30; ++i) {
        // Rows of five, 3 apart, with every other row shifted by 1.2. Tree 7 is column 2 of row 1:
        // x is -6 + 6 + 1.2 = 1.2 and z is 6 + 3.4 = 9.4.
        float x = -6.f + float(i % 5) * 3.f + (i / 5 % 2 ? 1.2f : 0.f);
        float z = 6.f + float(i / 5) * 3.4f;
        place("Trees/SpringTree01", {x, 0.f, z}, float(i * 47 % 360));
    }
    for (int i = 0; i < 20; ++i) {
        float angle = float(i) * 0.9f;
        // The sine spreads the workers to both sides of x 0, at most 5 away, while z cycles
        // through five rows from 4 to 10.4.
        glm::vec3 p{std::sin(angle) * (2.f + float(i % 4)), 0.f, 4.f + float(i % 5) * 1.6f};
        if (auto* w = place("Character/Worker01", p, float(i * 73 % 360)))
            out.workers.push_back(w);
    }
    out.truck = place("Truck/Truck01", {3.5f, 0.f, 1.5f}, -90.f);
    for (int i = 0; i < 6; ++i)
        place("Wood/Log01", {-5.f + float(i) * 0.7f, 0.25f, 3.8f}, 90.f + float(i * 9));
    for (int i = 0; i < 8; ++i) {
        // Rocks and bushes swap sides at each step, so a rock always has its bush across from it,
        // 3 further along z.
        place("Enviroment/Rock01", {i % 2 ? 10.5f : -10.5f, 0.f, float(i) * 7.f}, float(i * 40), 12);
        place("Enviroment/Bush01", {i % 2 ? -11.f : 11.f, 0.f, 3.f + float(i) * 7.f}, float(i * 25), 13);
    }
    // Wood chips flying off a tree being chopped.
    auto* chips = scene.CreateObject("Chips");
    // The spot of the second tree, x -3 and z 6, at a height of 1.2.
    chips->GetTransform().SetPosition({-3.f, 1.2f, 6.f});
    auto* system = chips->AddComponent<ParticleSystem>();
    ParticleSettings settings;
    // No automatic start; the chips are the one burst of 60 emitted below, after the settings are
    // in place.
    settings.playOnAwake = false;
    settings.shape.type = ParticleShapeType::Sphere;
    settings.shape.radius = 1.2f;
    settings.startSize = {0.25f, 0.45f};
    settings.startColorMin = {1.f, 0.75f, 0.35f, 1.f};
    settings.startColorMax = {1.f, 0.95f, 0.6f, 1.f};
    system->SetSettings(settings);
    system->Emit(60);
    return out;
}

// A HUD: top bar, three upgrade buttons and a few hundred glyph quads on one atlas page.
inline void BuildHud(UIDrawList& list, UITexturePage& page, int glyphQuads) {
    list.Clear();
    list.referenceWidth = kTestReferenceScreen.x;
    list.referenceHeight = kTestReferenceScreen.y;
    page.id = 1;
    page.width = page.height = 64;
    page.pixels.assign(std::size_t(page.width) * page.height * 4, 255);
    // Steps one pixel at a time through four bytes each and changes only alpha, leaving the colour
    // white. The literal 64 is the page width set above. Pixel 8 is in cell 1 of row 0, an odd
    // sum, so it is opaque.
    for (std::size_t i = 0; i < page.pixels.size(); i += 4)
        page.pixels[i + 3] = ((i / 4) % 64 / 8 + (i / 4) / 64 / 8) % 2 ? 255 : 0; // a checker of glyph cells
    page.version = 1;
    // The list keeps only a pointer, so the page must live as long as the list is in use.
    list.pages.push_back(&page);
    auto quad = [&](float x, float y, float w, float h, std::uint32_t rgba, UITextureRef texture,
                    float grey = 0.f) {
        // Taken before the vertices are added, so it is the index of this quad's first corner.
        auto base = std::uint32_t(list.vertices.size());
        // y grows upwards but v downwards: the bottom edge has v 1 and the top edge v 0.
        list.vertices.push_back({x, y, 0.f, 1.f, rgba});
        list.vertices.push_back({x + w, y, 1.f, 1.f, rgba});
        list.vertices.push_back({x + w, y + h, 1.f, 0.f, rgba});
        list.vertices.push_back({x, y + h, 0.f, 0.f, rgba});
        auto first = std::uint32_t(list.indices.size());
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            list.indices.push_back(base + k);
        // Only the last command is ever extended, which keeps the drawing order. The bar and the
        // first two buttons share one command of 18 indices, the grey third button starts another,
        // and the glyphs make the next.
        if (!list.commands.empty() && list.commands.back().texture == texture &&
            list.commands.back().greyScale == grey)
            list.commands.back().indexCount += 6;
        else {
            UIDrawCommand cmd;
            cmd.texture = texture;
            cmd.firstIndex = first;
            cmd.indexCount = 6;
            cmd.greyScale = grey;
            list.commands.push_back(cmd);
        }
    };
    UITextureRef white{};
    // The 1 matches page.id above.
    UITextureRef atlas{UITextureKind::AtlasPage, 1};
    quad(0, 1180, 720, 100, PackRgba8(40, 40, 60, 200), white);
    for (int i = 0; i < 3; ++i)
        quad(40.f + float(i) * 225.f, 40, 190, 150, PackRgba8(255, 200, 40, 255), white, i == 2 ? 1.f : 0.f);
    // Thirty glyphs to a row and twenty rows, then back to the top: glyph 600 lands on glyph 0, so
    // large counts add overlapping quads.
    for (int i = 0; i < glyphQuads; ++i)
        quad(20.f + float(i % 30) * 22.f, 1200.f - float(i / 30 % 20) * 26.f, 20, 24,
             PackRgba8(255, 255, 255, 255), atlas);
}

} // namespace tc::testing
