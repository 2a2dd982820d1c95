/*
 * Times writes to a SQLite preference store in two ways: averaged over many calls, and one by one
 * to show the slow tail. Write derives key, type and value from a running index, so both
 * benchmarks store the same sequence. Each opens its store in a scratch folder and reports the
 * checkpoint count beside the times.
 */
#include "bench/save/BenchDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The writes a level makes: gold text most of the time, some ints and floats.
void Write(tc::PreferenceStore& store, int i, const std::vector<std::string>& golds) {
    // Of eight writes in a row, one is an int, one a float, one a Diamond text and five are Gold
    // texts.
    switch (i % 8) {
    case 0:
        store.SetInt("CurrentAreaIndex", i);
        break;
    case 1:
        store.SetFloat("DoubleRemainSeconds", static_cast<float>(i) * 0.5f);
        break;
    case 2:
        store.SetString("Diamond", golds[static_cast<std::size_t>(i) % golds.size()]);
        break;
    default:
        store.SetString("Gold", golds[static_cast<std::size_t>(i) % golds.size()]);
        break;
    }
}

std::vector<std::string> GoldTexts() {
    std::vector<std::string> golds;
    // The texts are made before the timing, so formatting isn't measured. Write wraps around the
    // 64 of them: i = 67 takes golds[3].
    for (int i = 0; i < 64; ++i)
        golds.push_back(std::to_string(123456789012345678LL + i * 7919LL));
    return golds;
}

void BM_PreferenceWrite(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::bench::BenchDir dir;
    // The store is declared after dir, so it closes before the folder is removed.
    auto opened = tc::SqlitePreferenceStore::Open(dir.Path() / "prefs.sqlite3");
    const auto golds = GoldTexts();
    int i = 0;
    for (auto _ : state)
        Write(*opened.store, i++, golds);
    state.counters["checkpoints"] = static_cast<double>(opened.store->CheckpointCount());
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

// 100 000 writes timed one by one on this (the frame's) thread: median, p99 and the slowest.
void BM_PreferenceWriteLatency(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    const auto golds = GoldTexts();
    for (auto _ : state) {
        tc::bench::BenchDir dir;
        auto opened = tc::SqlitePreferenceStore::Open(dir.Path() / "prefs.sqlite3");
        constexpr int kWrites = 100000;
        std::vector<double> us;
        us.reserve(kWrites);
        for (int i = 0; i < kWrites; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Write(*opened.store, i, golds);
            us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        // Of 100000 sorted times this takes index 99000, and the next counter index 99990, which
        // leaves nine slower writes above it.
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["p9999_us"] = us[us.size() * 9999 / 10000];
        state.counters["max_us"] = us.back();
        state.counters["over_1ms"] =
            static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0));
        state.counters["checkpoints"] = static_cast<double>(opened.store->CheckpointCount());
    }
}
// One iteration already makes all the writes; with more, the counters would show only the last.
BENCHMARK(BM_PreferenceWriteLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
