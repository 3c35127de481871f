#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.h"

// Reading a host script of n lines, one tap a frame, and handing out its commands frame by
// frame, releases included: both grow with n alone.
static void BM_HostScriptOfTaps(benchmark::State& state) {
  const int64_t lines = state.range(0);
  std::string text;
  for (int64_t frame = 1; frame <= lines; ++frame) text += std::to_string(frame) + " tap 160 300\n";
  for (auto _ : state) {
    std::istringstream in(text);
    std::vector<host::ScriptCommand> commands;
    host::ScriptFault fault;
    if (!host::parseScript(in, 1700000000, commands, fault)) state.SkipWithError("script refused");
    host::ScriptPlayer player(std::move(commands));
    size_t handed = 0;
    for (int64_t frame = 1; frame <= lines + 1; ++frame)
      player.runFrame(frame, [&](const host::ScriptCommand&) { ++handed; });
    benchmark::DoNotOptimize(handed);
  }
  state.SetComplexityN(lines);
}
BENCHMARK(BM_HostScriptOfTaps)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
