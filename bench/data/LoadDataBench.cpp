#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "game/data/DataManager.h"
#include "game/data/TableRules.h"

#include <benchmark/benchmark.h>

// Start-up cost of reading every shipped table (files read from disk each time, as at start-up).
static void BM_DataManagerLoadData(benchmark::State& state) {
    tc::LogCapture quiet;
    tc::Resources resources(tc::Resources::DefaultRoots());
    for (auto _ : state) {
        bool ok = tc::game::DataManager::LoadData(resources, state.range(0) != 0);
        benchmark::DoNotOptimize(ok);
    }
    tc::game::DataManager::Reset();
}
BENCHMARK(BM_DataManagerLoadData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the table bytes already in memory: the reader and the data manager alone.
static void BM_DataManagerLoadDataFromMemory(benchmark::State& state) {
    tc::LogCapture quiet;
    tc::Resources resources(tc::Resources::DefaultRoots());
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
    tc::game::TableSource disk = tc::game::TableSource::FromResources(resources);
    tc::game::TableSource memory([&](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
        auto it = files.find(name);
        if (it == files.end()) {
            auto bytes = disk.Load(name);
            if (!bytes)
                return std::nullopt;
            it = files.emplace(std::string(name), std::move(*bytes)).first;
        }
        return it->second;
    });
    for (auto _ : state) {
        bool ok = tc::game::DataManager::LoadData(memory, false);
        benchmark::DoNotOptimize(ok);
    }
    tc::game::DataManager::Reset();
}
BENCHMARK(BM_DataManagerLoadDataFromMemory)->Unit(benchmark::kMillisecond);

// What the game does before it opens the profile: load the tables and check they are playable
// (both price tables included), then let the start-up procedure load them again.
static void BM_StartUpTableCheck(benchmark::State& state) {
    tc::LogCapture quiet;
    tc::Resources resources(tc::Resources::DefaultRoots());
    for (auto _ : state) {
        tc::game::DataManager::LoadData(resources, false);
        auto findings = tc::game::TableRules::Check(tc::game::TableSource::FromResources(resources));
        auto roots = tc::game::TableRules::CheckRoots(resources.Roots());
        benchmark::DoNotOptimize(findings);
        benchmark::DoNotOptimize(roots);
    }
    tc::game::DataManager::Reset();
}
BENCHMARK(BM_StartUpTableCheck)->Unit(benchmark::kMillisecond);
