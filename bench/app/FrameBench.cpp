#include "engine/app/EngineContext.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/devtools/HeadlessPlay.h"
#include "game/devtools/HitchReport.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/level/GameManager.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// The slowest gameplay frame (thread CPU time) of the first 200 game seconds on a fresh profile
// as the headless bot plays them with --autobuy: the first level's end, the first merge board,
// the next two level loads. prepared:0 is the former way, loading each at its opening, for
// comparison in the same run. One iteration is one whole run; its time is that frame's.
void BM_PlayHitches(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::game::GameManager::PrepareAhead = state.range(0) == 1;
    std::vector<double> slowest;
    for (auto _ : state) {
        {
            tc::EngineContext context{tc::TestEngineOptions(1)};
            auto prefs = std::make_unique<tc::MemoryPreferenceStore>();
            prefs->SetInt("AlreadyRated", 1);
            context.SetPrefs(std::move(prefs));
            context.SetHost(std::make_unique<tc::ScriptedHost>());
            tc::game::GameServices services(context, tc::game::GameServices::Options{.paintUI = false});
            tc::game::PlayStatsObserver observer(context.scene);
            tc::game::GameBootstrap::Install(context);
            tc::game::GameBootstrap::Launch(context);
            tc::game::HeadlessPlay bot(context, observer, true);
            tc::game::HitchReport hitches(context);
            tc::HeadlessRunner::Options run;
            run.seconds = 200.0;
            tc::HeadlessRunner(context).Run(std::move(run));
            auto it = hitches.Profile().Slowest().find("gameplay");
            if (it == hitches.Profile().Slowest().end() || observer.Stats().levelsStarted < 3) {
                state.SkipWithError(("the run did not reach its third level: " +
                                     std::to_string(observer.Stats().levelsStarted))
                                        .c_str());
                break;
            }
            slowest.push_back(it->second.cpuMs);
            state.SetIterationTime(it->second.cpuMs / 1000.0);
        }
        tc::game::GameEntry::Clear();
        tc::game::DataManager::Reset();
    }
    tc::game::GameManager::PrepareAhead = true;
    if (!slowest.empty())
        state.counters["slowest_cpu_ms_max"] = *std::max_element(slowest.begin(), slowest.end());
}
BENCHMARK(BM_PlayHitches)
    ->ArgName("prepared")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
