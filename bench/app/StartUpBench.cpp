// Start-up as a player meets it, each figure beside its reference in the same run (pairs taken in
// turn, medians of the pair ratios, so a busy machine moves both sides alike):
//  - BM_HeadlessStart: the headless game to its first frame, as built (SDL, its mixer and the
//    libraries they link stay unloaded) against the same binary with them preloaded, as a link
//    against them loads them;
//  - BM_FirstFrame: the windowed game's first frame after the window is asked for against a bare
//    SDL2 + OpenGL program's (bare_gl_first_frame). Needs a display (xvfb-run). With
//    TC_BASELINE_GAME naming another build of the game (an older commit's), that one runs in each
//    pair too, so a change is measured before and after in one run.
#include "bench/app/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

std::filesystem::path FreshProfile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The milliseconds a "First frame drawn N ms after the window was asked for" line gives.
std::optional<double> FirstFrameMs(const std::string& output) {
    static const std::regex line(R"(First frame drawn ([0-9.]+) ms after the window was asked for)");
    std::smatch match;
    if (!std::regex_search(output, match, line))
        return std::nullopt;
    return std::stod(match[1].str());
}

struct Pairs {
    std::vector<double> a, b, ratio;
    void Add(double x, double y) {
        a.push_back(x);
        b.push_back(y);
        ratio.push_back(x / y);
    }
    void Report(benchmark::State& state, const char* aName, const char* bName, const char* ratioName) const {
        state.counters[aName] = Median(a);
        state.counters[bName] = Median(b);
        state.counters[ratioName] = Median(ratio);
    }
};

void BM_HeadlessStart(benchmark::State& state) {
    auto profile = FreshProfile("tc-bench-headless-start");
    const std::vector<std::string> game = {TC_GAME_BINARY, "--headless",    "--frames", "1",
                                           "--profile",    profile.string()};
    const std::vector<std::string> quiet = {"TC_NO_LOG_FILE=1"};
    std::vector<std::string> preloaded = quiet;
    preloaded.push_back("LD_PRELOAD=libSDL2-2.0.so.0 libSDL2_mixer-2.0.so.0");
    tc::bench::RunChild(game, quiet); // the profile's first start creates the store
    Pairs pairs;
    for (auto _ : state) {
        auto lazy = tc::bench::RunChild(game, quiet);
        auto eager = tc::bench::RunChild(game, preloaded);
        if (lazy.exitCode != 0 || eager.exitCode != 0) {
            state.SkipWithError(("the headless game failed: " + lazy.output + eager.output).c_str());
            break;
        }
        state.SetIterationTime(lazy.wallMs / 1000.0);
        pairs.Add(lazy.wallMs, eager.wallMs);
    }
    pairs.Report(state, "lazy_ms", "sdl_preloaded_ms", "lazy/preloaded");
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_HeadlessStart)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 720x1280x24\"");
        for (auto _ : state) {
        }
        return;
    }
    auto profile = FreshProfile("tc-bench-first-frame");
    const std::vector<std::string> game = {TC_GAME_BINARY, "--frames",      "1", "--host", "none",
                                           "--profile",    profile.string()};
    const std::vector<std::string> bare = {TC_BARE_GL_BINARY};
    // No audio device is wanted here: the figure is the window's.
    const std::vector<std::string> env = {"TC_NO_LOG_FILE=1", "SDL_AUDIODRIVER=dummy"};
    std::vector<std::string> baseline;
    auto baselineProfile = FreshProfile("tc-bench-first-frame-baseline");
    if (const char* other = std::getenv("TC_BASELINE_GAME"); other && *other)
        baseline = {other, "--frames", "1", "--host", "none", "--profile", baselineProfile.string()};
    tc::bench::RunChild(game, env);
    if (!baseline.empty())
        tc::bench::RunChild(baseline, env);
    Pairs pairs, baselinePairs;
    for (auto _ : state) {
        auto ofGame = tc::bench::RunChild(game, env);
        auto ofBare = tc::bench::RunChild(bare, env);
        auto gameMs = FirstFrameMs(ofGame.output);
        auto bareMs = FirstFrameMs(ofBare.output);
        if (!gameMs || !bareMs) {
            state.SkipWithError(("no first frame: " + ofGame.output + ofBare.output).c_str());
            break;
        }
        state.SetIterationTime(*gameMs / 1000.0);
        pairs.Add(*gameMs, *bareMs);
        if (baseline.empty())
            continue;
        auto ofBaseline = tc::bench::RunChild(baseline, env);
        auto baselineMs = FirstFrameMs(ofBaseline.output);
        if (!baselineMs) {
            state.SkipWithError(("no first frame from the baseline: " + ofBaseline.output).c_str());
            break;
        }
        baselinePairs.Add(*baselineMs, *bareMs);
    }
    pairs.Report(state, "game_ms", "bare_sdl_gl_ms", "game/bare");
    if (!baseline.empty()) {
        state.counters["baseline_ms"] = Median(baselinePairs.a);
        state.counters["baseline/bare"] = Median(baselinePairs.ratio);
    }
    std::filesystem::remove_all(profile);
    std::filesystem::remove_all(baselineProfile);
}
BENCHMARK(BM_FirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
