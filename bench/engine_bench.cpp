#include <benchmark/benchmark.h>

#include "engine/Random.h"

static void BM_Random0To1(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::random0To1());
}
BENCHMARK(BM_Random0To1);
