#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

namespace {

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

} // namespace
