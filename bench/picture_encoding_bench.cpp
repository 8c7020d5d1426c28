// The map screen's picture in each terminal form: how long the encoding takes and how many
// bytes it makes (counter "bytes"). Kitty and sixel are scaled to 80x25 cells of 10x20 pixels
// (800x500) and of 8x16 pixels (640x400); braille is the 80x25 cells as UTF-8, a printed
// character as itself and a cell without dots as a blank, without cursor movement or colours.
#include <benchmark/benchmark.h>

#include <string>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "display/TextCells.h"
#include "display/Utf8.h"
#include "map/DungeonMap.h"
#include "terminal/PictureEncoding.h"

namespace ironmaw {
namespace {

const Screen& MapScreen() {
  static OffscreenDevice device;
  static Console console(device);
  static const bool drawn = (DrawDungeonMap(console), true);
  (void)drawn;
  return console.GetScreen();
}

void BM_KittyMap(benchmark::State& state) {
  const int cellWidth = static_cast<int>(state.range(0));
  const int cellHeight = static_cast<int>(state.range(1));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out =
        KittyShowPicture(MapScreen().picture, {80 * cellWidth, 25 * cellHeight, 80, 25, 1});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KittyMap)->Args({10, 20})->Args({8, 16})->Args({64, 128});

void BM_SixelMap(benchmark::State& state) {
  const int cellWidth = static_cast<int>(state.range(0));
  const int cellHeight = static_cast<int>(state.range(1));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = SixelPicture(MapScreen().picture, 80 * cellWidth, 25 * cellHeight);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SixelMap)->Args({10, 20})->Args({8, 16})->Args({64, 128});

void BM_BrailleMap(benchmark::State& state) {
  const Screen& screen = MapScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        const char32_t braille = BrailleCell(screen.picture, row, column);
        if (cell.text) {
          out += cell.ch;
        } else if (braille == 0x2800) {
          out += ' ';
        } else {
          AppendUtf8(braille, out);
        }
      }
    }
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BrailleMap);

}  // namespace
}  // namespace ironmaw
