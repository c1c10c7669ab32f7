// Counter text is rebuilt every time a counter changes, and remote values are read at level ends.
#include "utilities/StringUtils.h"
#include "utilities/objExtend.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ToKMBTA(benchmark::State& state, const std::string& number) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(objExtend::ToKMBTA(number));
    }
}
BENCHMARK_CAPTURE(ToKMBTA, 30Digits, std::string("123456789012345678901234567890"));
BENCHMARK_CAPTURE(ToKMBTA, Abbreviated, std::string("1.5ae"));

// Text full of unit letters: the expansion must stay linear in the length (no hang on any text).
void clearDotLongText(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'K');
    for (auto _ : state) {
        benchmark::DoNotOptimize(objExtend::clearDot(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(clearDotLongText)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

void toInt(benchmark::State& state, const std::string& value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtils::toInt(value));
    }
}
BENCHMARK_CAPTURE(toInt, Number, std::string(" 200 "));
BENCHMARK_CAPTURE(toInt, NotANumber, std::string("12a"));

} // namespace
