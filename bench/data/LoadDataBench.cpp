#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "game/data/DataManager.h"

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
