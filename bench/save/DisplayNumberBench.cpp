#include "game/numbers/NumberUtility.h"

#include <benchmark/benchmark.h>

namespace {

// GetDisplayNumber on 10^k + a bit, for k = 0 .. 21 (and the capped top beyond).
void BM_GetDisplayNumber(benchmark::State& state) {
    const auto value =
        tc::BigInteger::Pow(10, static_cast<int>(state.range(0))) * tc::BigInteger(3) / tc::BigInteger(2);
    std::string out;
    for (auto _ : state) {
        tc::game::NumberUtility::GetDisplayNumber(value, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(out);
}
BENCHMARK(BM_GetDisplayNumber)->DenseRange(0, 21, 3)->Arg(25);

// The string-returning form forms use for labels.
void BM_GetDisplayNumberString(benchmark::State& state) {
    const auto value = tc::BigInteger::Pow(10, 21) - tc::BigInteger(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(tc::game::NumberUtility::GetDisplayNumber(value));
}
BENCHMARK(BM_GetDisplayNumberString);

} // namespace
