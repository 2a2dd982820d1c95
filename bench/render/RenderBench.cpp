// Renderer costs on a level-sized scene (30 trees, 20 workers, a truck, props) with a HUD:
// the CPU build of the draw batches, the build plus GL submission (when a display is there),
// and start-up to the first drawn frame.
//
// Under Mesa's llvmpipe the driver shades vertices on the calling thread, so the submit figure
// includes the software GPU's vertex work; GALLIUM_NOOP=1 swaps in a driver that accepts every
// call and draws nothing, which leaves our CPU cost plus Mesa's own state handling:
//   xvfb-run -a -s "-screen 0 720x1280x24" build/render-rel/bench/render/tc_render_bench
//   GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 720x1280x24" build/render-rel/bench/render/tc_render_bench

#include "engine/render/FrameBuilder.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "tests/render/TypicalScene.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace tc {
namespace {

constexpr int kHudGlyphs = 400;

// Workers walk every frame, so their world matrices are recomputed as in the game.
void MoveWorkers(testing::TypicalScene& typical, int frame) {
    for (std::size_t i = 0; i < typical.workers.size(); ++i) {
        auto& t = typical.workers[i]->GetTransform();
        glm::vec3 p = t.Position();
        p.x += std::sin(float(frame + int(i)) * 0.05f) * 0.02f;
        t.SetPosition(p);
        if (auto* arm = t.Find("Body/ArmR"))
            arm->SetLocalEulerAngles({std::sin(float(frame) * 0.2f + float(i)) * 60.f, 0.f, 0.f});
    }
}

void BM_BuildFrameBatches(benchmark::State& state) {
    EngineContext context{tc::TestEngineOptions()};
    RenderModule module(context);
    auto typical = testing::BuildTypicalScene(context, module);
    FrameBuilder builder;
    RenderFrame frame;
    UIDrawList ui;
    UITexturePage page;
    int n = 0;
    for (auto _ : state) {
        MoveWorkers(typical, n++);
        builder.Build(context.scene, frame);
        // The UI hands over a fresh draw list each frame too.
        testing::BuildHud(ui, page, kHudGlyphs);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["instances"] = double(frame.stats.drawn);
    state.counters["batches"] = double(frame.batches.size());
    state.counters["renderers"] = double(frame.stats.renderers);
    state.counters["uiQuads"] = double(ui.indices.size() / 6);
}
BENCHMARK(BM_BuildFrameBatches)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Window> OpenHidden(std::string* error) {
    Window::Settings settings;
    settings.reference = tc::kTestReferenceScreen;
    settings.hidden = true;
    settings.vsync = false;
    settings.msaaSamples = 0;
    return Window::Open(settings, error);
}

ScreenMapping MappingOf(const Window& window) {
    ScreenMapping m;
    m.framebufferSize = window.DrawableSize();
    m.viewport = window.DrawableLetterbox().viewport;
    m.logicalSize = tc::kTestReferenceScreen;
    return m;
}

// CPU time of the main thread for build + GL calls. With waitForGpu the frame is finished each
// time (with software GL that is the rasterising too: the wall time of a whole frame).
void BuildAndSubmit(benchmark::State& state, bool waitForGpu) {
    std::string error;
    auto window = OpenHidden(&error);
    if (!window) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    GlRenderer renderer;
    if (!renderer.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineContext context{tc::TestEngineOptions()};
    RenderModule module(context);
    auto typical = testing::BuildTypicalScene(context, module);
    UIDrawList ui;
    UITexturePage page;
    ScreenMapping mapping = MappingOf(*window);
    int n = 0;
    for (auto _ : state) {
        MoveWorkers(typical, n++);
        testing::BuildHud(ui, page, kHudGlyphs);
        renderer.Render(context.scene, &ui, mapping);
        if (waitForGpu)
            glFinish();
        else if (n % 8 == 0) {
            // Keep the driver's queue from growing without bound, off the clock.
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }
    state.counters["drawCalls"] = double(renderer.LastStats().drawCalls);
    state.counters["triangles"] = double(renderer.LastStats().triangles);
}

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    BuildAndSubmit(state, false);
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeFrameSoftwareGl(benchmark::State& state) {
    BuildAndSubmit(state, true);
}
BENCHMARK(BM_WholeFrameSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Window, context, shaders, models and scene, first frame on screen; the counters split it.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    double windowMs = 0, shadersMs = 0, sceneMs = 0, frameMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::string error;
        auto window = OpenHidden(&error);
        if (!window) {
            state.SkipWithError(("no display: " + error).c_str());
            return;
        }
        auto t1 = Clock::now();
        GlRenderer renderer;
        if (!renderer.Init(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto t2 = Clock::now();
        EngineContext context{tc::TestEngineOptions()};
        RenderModule module(context);
        testing::BuildTypicalScene(context, module);
        UIDrawList ui;
        UITexturePage page;
        testing::BuildHud(ui, page, kHudGlyphs);
        auto t3 = Clock::now();
        renderer.Render(context.scene, &ui, MappingOf(*window));
        window->SwapBuffers();
        glFinish();
        auto t4 = Clock::now();
        windowMs += ms(t0, t1);
        shadersMs += ms(t1, t2);
        sceneMs += ms(t2, t3);
        frameMs += ms(t3, t4);
        state.SetIterationTime(ms(t0, t4) / 1000.0);
    }
    double n = double(state.iterations());
    state.counters["windowMs"] = windowMs / n;
    state.counters["shadersMs"] = shadersMs / n;
    state.counters["sceneMs"] = sceneMs / n;
    state.counters["firstFrameMs"] = frameMs / n;
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
} // namespace tc
