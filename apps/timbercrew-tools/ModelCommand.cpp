// timbercrew-tools model: checks models and shows their nodes; with --png draws one off screen.
//   timbercrew-tools model Trees/SpringTree01 [--png out.png] [--size 512] [--yaw 215] [--pitch 25]
//   timbercrew-tools model --all

#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/ModelInstantiator.h"
#include "engine/render/RenderModule.h"
#include "engine/window/Window.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>

namespace {

struct ModelArgs {
    std::string name;
    std::string png;
    int size = 512;
    float yaw = 215.f; // from the front left: models face +z
    float pitch = 25.f;
    bool all = false;
};

// Prints the node and then its children, depth first, each level indented two more spaces. Run
// starts at depth 1, so the root is indented by two and its children by four.
void PrintNode(const tc::ModelMeshNode& node, int depth) {
    tc::Bounds b = node.subtreeBounds;
    std::string extent = b.Empty() ? std::string("no shapes")
                                   : fmt::format("bounds ({:.2f}, {:.2f}, {:.2f})..({:.2f}, {:.2f}, {:.2f})",
                                                 b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z);
    // The empty string padded to a width of depth * 2 makes the indent. A node without a mesh is
    // listed with 0 triangles.
    std::cout << fmt::format("{:{}}{}  {} triangles  {}{}\n", "", depth * 2, node.name,
                             node.mesh ? node.mesh->TriangleCount() : 0, extent,
                             node.active ? "" : "  (inactive)");
    for (auto& child : node.children)
        PrintNode(child, depth + 1);
}

// Puts the model, a camera and a light into the context's scene, renders one frame and saves it as
// a PNG. Returns 0 when the picture is written, 1 when the file can't be written, 3 when no window
// opens and 4 when the renderer fails to start.
int Draw(tc::EngineContext& context, tc::RenderModule& module, const tc::Model& model,
         const ModelArgs& args) {
    // The renderer draws through a window's GL context, so a hidden window is opened even though
    // nothing is shown; it has to exist before the renderer's Init.
    tc::Window::Settings settings;
    settings.width = settings.height = args.size;
    settings.reference = context.ReferenceScreen();
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = tc::Window::Open(settings, &error);
    if (!window) {
        std::cerr << "model: " << error << "\n";
        return 3;
    }
    tc::GlRenderer renderer;
    if (!renderer.Init(&error)) {
        std::cerr << "model: " << error << "\n";
        return 4;
    }
    (void)module;
    tc::ModelInstantiator::Instantiate(context.scene, model);
    tc::Bounds bounds = model.GetBounds();
    // Half the diagonal of the bounds is the radius of a sphere around the whole model, so the
    // framing holds for any yaw and pitch. A 2 x 2 x 1 box has a diagonal of 3 and a radius of
    // 1.5. The floor of 0.5 keeps the camera away from the centre when the model is tiny or a
    // single point.
    float radius = std::max(0.5f, glm::length(bounds.Size()) * 0.5f);
    auto* camera = context.scene.CreateObject("Camera")->AddComponent<tc::Camera>();
    camera->SetFieldOfView(30.f);
    camera->SetBackgroundColor({0.55f, 0.80f, 0.95f, 1.f});
    camera->GetTransform().SetEulerAngles({args.pitch, args.yaw, 0.f});
    // 15 degrees is half the field of view set above; at radius / sin(15) the sphere just touches
    // the edges of the view, and 1.05 leaves a small margin. Radius 1.5 gives about 6.1 units.
    // Change the two angles together.
    float distance = radius / std::sin(glm::radians(15.f)) * 1.05f;
    // Backs away from the centre along the view direction, so the rotation must already be set
    // when Forward() is read.
    camera->GetTransform().SetPosition(bounds.Center() - camera->GetTransform().Forward() * distance);
    auto* sun = context.scene.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50.f, -35.f, 0.f});
    sun->AddComponent<tc::Light>()->SetIntensity(0.85f);

    tc::ScreenMapping mapping;
    mapping.framebufferSize = window->DrawableSize();
    mapping.viewport = window->DrawableLetterbox().viewport;
    mapping.logicalSize = context.ReferenceScreen();
    renderer.Render(context.scene, nullptr, mapping);
    if (!tc::Screenshot::WritePng(args.png, renderer.CaptureScreen(mapping))) {
        std::cerr << "model: can't write " << args.png << "\n";
        return 1;
    }
    std::cout << "model: drawn to " << args.png << "\n";
    return 0;
}

// Returns 0 when every requested model loads, 1 when one fails, 2 when nothing was asked for, or
// the result of Draw. With --all, a model name given as well is ignored.
int Run(const ModelArgs& args) {
    // The picture is square: the model camera draws into a size x size reference screen.
    glm::vec2 screen{float(std::max(1, args.size)), float(std::max(1, args.size))};
    tc::EngineContext context({.referenceScreen = screen});
    tc::RenderModule module(context);
    std::vector<std::string> names;
    if (args.all) {
        // Cuts the leading folder from each listed path, so the names have the same form as one
        // typed on the command line.
        for (auto& path : context.resources.List("Models", ".json"))
            names.push_back(path.substr(std::string("Models/").size()));
    } else if (!args.name.empty()) {
        names.push_back(args.name);
    } else {
        std::cerr << "model: name a model or pass --all\n";
        return 2;
    }
    int failures = 0;
    for (auto& name : names) {
        // A model that fails to load is counted and skipped, so --all still goes through the rest.
        auto model = module.Models().Load(name);
        if (!model) {
            ++failures;
            continue;
        }
        std::cout << name << ": " << model->TriangleCount() << " triangles\n";
        PrintNode(model->root, 1);
        // Drawing applies to a single named model; together with --all, the --png option has no
        // effect.
        if (!args.png.empty() && !args.all)
            return Draw(context, module, *model, args);
    }
    return failures ? 1 : 0;
}

tc::tools::ToolCommand s_Model("model", [](CLI::App& root, int& exitCode) {
    auto args = std::make_shared<ModelArgs>();
    auto* cmd =
        root.add_subcommand("model", "Check models under Models/, print their nodes, draw one to a PNG");
    cmd->add_option("name", args->name, "Model name, e.g. Trees/SpringTree01");
    cmd->add_flag("--all", args->all, "Check every model");
    cmd->add_option("--png", args->png, "Draw the model off screen into this PNG (needs a display)");
    cmd->add_option("--size", args->size, "PNG size in pixels")->check(CLI::Range(64, 2048));
    cmd->add_option("--yaw", args->yaw, "Camera yaw in degrees");
    cmd->add_option("--pitch", args->pitch, "Camera pitch in degrees");
    cmd->callback([args, &exitCode] { exitCode = Run(*args); });
});

} // namespace
