// How long the drawing commands take for the dungeon map: the 40 strings drawn from a cleared
// graphics screen, and the clear alone for comparison.
#include <benchmark/benchmark.h>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DrawCommands.h"
#include "map/DungeonMap.h"

namespace ironmaw {
namespace {

void BM_DrawMapStrokes(benchmark::State& state) {
  OffscreenDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  PenState pen;
  for (auto _ : state) {
    console.ClearScreen();
    for (std::string_view stroke : MapStrokes) DrawCommands(console, pen, stroke);
    benchmark::DoNotOptimize(console.GetScreen().picture.Data());
    benchmark::ClobberMemory();
  }
  state.counters["strings"] = benchmark::Counter(static_cast<double>(MapStrokes.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawMapStrokes);

void BM_ClearGraphicsScreen(benchmark::State& state) {
  OffscreenDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  for (auto _ : state) {
    console.ClearScreen();
    benchmark::DoNotOptimize(console.GetScreen().picture.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearGraphicsScreen);

// The whole map screen: mode switch, strokes, labels and prompt.
void BM_DrawDungeonMap(benchmark::State& state) {
  OffscreenDevice device;
  Console console(device);
  for (auto _ : state) {
    DrawDungeonMap(console);
    console.SetScreenMode(kTextMode);
    benchmark::DoNotOptimize(console.GetScreen().picture.Data());
  }
}
BENCHMARK(BM_DrawDungeonMap);

}  // namespace
}  // namespace ironmaw
