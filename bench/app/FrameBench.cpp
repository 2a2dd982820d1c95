#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::size_t CountComponents(tc::SceneObject& object) {
    std::size_t count = object.Components().size();
    for (tc::Transform* child : object.GetTransform().Children())
        count += CountComponents(child->Object());
    return count;
}

// One frame of the headless loop with nothing in the scene.
void BM_EmptyHeadlessFrame(benchmark::State& state) {
    tc::EngineContext context{tc::TestEngineOptions(1)};
    for (auto _ : state)
        context.RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyHeadlessFrame);

// One frame of the game after start-up, with the entry object and the framework components.
void BM_StartedGameFrame(benchmark::State& state) {
    tc::EngineContext context{tc::TestEngineOptions(1)};
    tc::Log::SetConsoleEnabled(false);
    tc::game::GameBootstrap::Install(context);
    tc::game::GameBootstrap::Launch(context);
    for (int i = 0; i < 240; ++i)
        context.RunFrame(1.0 / 60.0);
    for (auto _ : state)
        context.RunFrame(1.0 / 60.0);
    tc::game::GameEntry::Clear();
}
BENCHMARK(BM_StartedGameFrame);

// One frame of the first level at play, twenty seconds in, with the HUD and every hidden form, as a
// headless run plays it. Arg 1 dispatches the frame the former way, visiting every component in
// each phase and walking up the hierarchy for each, for comparison in the same run.
void BM_LevelFrame(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    {
        tc::EngineContext context{tc::TestEngineOptions(1)};
        auto prefs = std::make_unique<tc::MemoryPreferenceStore>();
        prefs->SetInt("AlreadyRated", 1);
        context.SetPrefs(std::move(prefs));
        tc::game::GameServices services(context, tc::game::GameServices::Options{.paintUI = false});
        tc::game::PlayStatsObserver observer(context.scene);
        tc::game::GameBootstrap::Install(context);
        tc::game::GameBootstrap::Launch(context);
        auto started = [&] {
            return tc::game::GameEntry::Game && observer.Stats().levelsStarted >= 1;
        };
        for (int frame = 0; frame < 60 * 10 && !started(); ++frame)
            context.RunFrame(1.0 / 60.0);
        if (!started()) {
            state.SkipWithError("the first level did not start");
            return;
        }
        for (int frame = 0; frame < 60 * 20; ++frame)
            context.RunFrame(1.0 / 60.0);
        context.scene.SetVisitEveryComponent(state.range(0) == 1);
        for (auto _ : state)
            context.RunFrame(1.0 / 60.0);
        std::size_t components = 0;
        for (tc::SceneObject* root : context.scene.RootObjects())
            components += CountComponents(*root);
        state.counters["objects"] = static_cast<double>(context.scene.ObjectCount());
        state.counters["components"] = static_cast<double>(components);
    }
    tc::game::GameEntry::Clear();
    tc::game::DataManager::Reset();
}
BENCHMARK(BM_LevelFrame)->ArgName("visitEvery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
