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

void toInt(benchmark::State& state, const std::string& value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtils::toInt(value));
    }
}
BENCHMARK_CAPTURE(toInt, Number, std::string(" 200 "));
BENCHMARK_CAPTURE(toInt, NotANumber, std::string("12a"));

} // namespace
