#include "bench/save/BenchDir.h"
#include "engine/core/Log.h"
#include "engine/framework/EventBus.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <thread>

namespace {

// A late-game save: every player-data key with large values, plus the markers of 500 levels.
void WriteFullSave(const std::filesystem::path& file) {
    auto opened = tc::SqlitePreferenceStore::Open(file);
    auto& store = *opened.store;
    tc::EventBus bus;
    tc::game::PlayerData data(store, bus, true);
    data.Init();
    data.SetGold(tc::BigInteger::Pow(10, 20) + tc::BigInteger(12345));
    data.SetDiamond(tc::BigInteger::Pow(10, 9));
    data.SetWoodAmount(tc::BigInteger::Pow(10, 12));
    data.SetPendingWoodAmount(tc::BigInteger(5000));
    data.SetCachedAreaCompleteDiamond(tc::BigInteger(300));
    for (int theme = 0; theme < 5; ++theme) {
        data.SetCurrentTheme(theme);
        data.SetCurrentThemeLevel(40 + theme);
        data.SetCurrentThemeProgress(39 + theme);
        data.SetCurrentAreaIndex(2);
        data.SetIsBossStageState(theme % 2 == 0);
        data.SetNormalTreeProgress(17);
        data.SetCurrentSpeedLevel(20);
        data.SetCurrentCountLevel(15);
        data.SetCurrentCapacityLevel(9);
    }
    data.SetSpeedLevel(99);
    for (int slot = 0; slot < 12; ++slot)
        data.SetMergeSlotInfo(slot, slot * 2, fmt::format("{}", 1000000 + slot));
    data.SaveMergeSlotPrice();
    for (int level = 0; level < 30; ++level)
        data.IncreaseCharacterBuyTimes(level, level);
    data.SetDoubleSpeedRemainSeconds(100.f);
    data.SetDoubleCoinRemainSeconds(200.f);
    for (int level = 0; level < 500; ++level) {
        store.SetInt(fmt::format("LevelStart_{}", level), 0);
        store.SetInt(fmt::format("LevelComplete_{}", level), 0);
        store.SetInt(fmt::format("craft_{}", level), 0);
    }
    tc::game::PlayerPrefs::SetLong(store, "LogoffTime", 638712345678901234);
}

// Opening the profile's store and loading the player data, as start-up does.
void BM_OpenAndLoadFullSave(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::bench::BenchDir dir;
    const auto file = dir.Path() / "prefs.sqlite3";
    WriteFullSave(file);
    tc::EventBus bus;
    for (auto _ : state) {
        auto opened = tc::SqlitePreferenceStore::Open(file);
        tc::game::PlayerData data(*opened.store, bus, true);
        data.Init();
        benchmark::DoNotOptimize(data.Gold());
    }
}
BENCHMARK(BM_OpenAndLoadFullSave)->Unit(benchmark::kMicrosecond);

// LoadData alone, on an open store.
void BM_LoadDataFullSave(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::bench::BenchDir dir;
    const auto file = dir.Path() / "prefs.sqlite3";
    WriteFullSave(file);
    auto opened = tc::SqlitePreferenceStore::Open(file);
    tc::EventBus bus;
    for (auto _ : state) {
        tc::game::PlayerData data(*opened.store, bus, true);
        data.Init();
        benchmark::DoNotOptimize(data.Gold());
    }
}
BENCHMARK(BM_LoadDataFullSave)->Unit(benchmark::kMicrosecond);

// One rotating backup of a late-game save through SQLite's online backup, made whole on the
// calling thread, as the game takes it at start (before the first frame).
void BM_BackupFullSave(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::bench::BenchDir dir;
    WriteFullSave(dir.Path() / "prefs.sqlite3");
    auto opened = tc::SqlitePreferenceStore::Open(dir.Path() / "prefs.sqlite3");
    tc::StoreBackups backups(dir.Path());
    std::string error;
    for (auto _ : state)
        if (!backups.Take(*opened.store, error))
            state.SkipWithError(error.c_str());
}
BENCHMARK(BM_BackupFullSave)->Unit(benchmark::kMicrosecond);

// The half-hourly backup as the frame sees it: handing the copy to the store's worker, and the
// frame that finds it done and prunes the old copies. The copy itself runs between them, untimed.
void BM_BackupFullSaveFrameCost(benchmark::State& state) {
    tc::Log::SetConsoleEnabled(false);
    tc::bench::BenchDir dir;
    WriteFullSave(dir.Path() / "prefs.sqlite3");
    auto opened = tc::SqlitePreferenceStore::Open(dir.Path() / "prefs.sqlite3");
    tc::StoreBackups backups(dir.Path());
    std::string error;
    for (auto _ : state) {
        auto pending = backups.Start(*opened.store, error);
        if (!pending) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        while (!pending->Done())
            std::this_thread::yield();
        state.ResumeTiming();
        if (!backups.Finish(*pending, error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_BackupFullSaveFrameCost)->Unit(benchmark::kMicrosecond);

} // namespace
