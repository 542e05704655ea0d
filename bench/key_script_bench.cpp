// parseKeyScript on large scripts: one pass over the bytes, so time grows with the size alone, as
// the sizes 1 MiB and 8 MiB of each shape show side by side (8 times the size, about 8 times the
// time).
#include <benchmark/benchmark.h>

#include <string>

#include "keyscript/key_script.h"

namespace {

// unit over and over, as far as it fits into the size.
void BM_ParseKeyScript(benchmark::State& state, const std::string& unit) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    for (auto _ : state) benchmark::DoNotOptimize(parseKeyScript(text, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

}  // namespace

// One long word (the shape that once walked back over its token for every byte), single keys that
// join one run, and repeats that cannot merge, each a step of its own.
BENCHMARK_CAPTURE(BM_ParseKeyScript, long_word, std::string("w"))
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseKeyScript, single_keys, std::string("x <left> "))
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseKeyScript, repeats, std::string("x*2 y*2 <idle> "))
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);
