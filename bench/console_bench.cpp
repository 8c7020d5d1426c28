// What a screen costs: the console's printing rules on a full 80x25 screen, and the terminal
// device's encoding of a screen into bytes (a full redraw, a small change, the map in braille).
// The byte counts are reported as counters beside the times.
#include <benchmark/benchmark.h>

#include <string>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DungeonMap.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

// An 80-character line whose characters differ from row to row.
std::string LineFor(int row) {
  std::string line;
  for (int column = 0; column < kColumns; ++column) {
    line.push_back(static_cast<char>('!' + (row * 7 + column) % 94));
  }
  return line;
}

// A full screen through PrintLine: 24 rows of 80 characters, the last of them scrolling the
// text area once, then row 25 with MoveCursor and PrintText.
void FillScreen(Console& console, const std::string* lines) {
  console.ClearScreen();
  for (int row = 1; row <= kTextAreaRows; ++row) console.PrintLine(lines[row - 1]);
  console.MoveCursor(kRows, 1);
  console.PrintText(lines[kRows - 1]);
}

void BM_PrintLineFullScreen(benchmark::State& state) {
  OffscreenDevice device;
  Console console(device);
  console.SetColors(15, 1, 0);
  std::string lines[kRows];
  for (int row = 0; row < kRows; ++row) lines[row] = LineFor(row);
  for (auto _ : state) {
    FillScreen(console, lines);
    benchmark::DoNotOptimize(console.GetScreen().cells.data());
  }
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(kRows * kColumns),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintLineFullScreen);

// The capabilities of the terminal most users have: xterm with 256 colours, in UTF-8.
TerminalCaps XtermCaps(bool direct) {
  return LoadTerminalCaps("xterm-256color", direct ? "truecolor" : nullptr);
}

Screen TextScreen() {
  OffscreenDevice device;
  Console console(device);
  console.SetColors(15, 1, 0);
  std::string lines[kRows];
  for (int row = 0; row < kRows; ++row) lines[row] = LineFor(row);
  FillScreen(console, lines);
  return console.GetScreen();
}

Screen MapScreen() {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  return console.GetScreen();
}

// Times drawing `screen` anew on every iteration, and counts the bytes of one drawing.
void EncodeInFull(benchmark::State& state, Renderer& renderer, const Screen& screen) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.Invalidate();
    const std::string out = renderer.Update(screen, kRows, kColumns);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Everything drawn anew: what the device sends when it starts or after a resize.
void BM_EncodeFullScreen(benchmark::State& state) {
  Renderer renderer(XtermCaps(state.range(0) != 0));
  EncodeInFull(state, renderer, TextScreen());
}
BENCHMARK(BM_EncodeFullScreen)->ArgName("direct")->Arg(0)->Arg(1);

// A key typed into an entry field: one cell changes, the rest of the screen is as shown.
void BM_EncodeOneKeyEcho(benchmark::State& state) {
  Renderer renderer(XtermCaps(false));
  Screen before = TextScreen();
  Screen after = before;
  after.At(12, 44).ch = '7';
  renderer.Update(before, kRows, kColumns);
  std::size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    const std::string out = renderer.Update(flip ? before : after, kRows, kColumns);
    flip = !flip;
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeOneKeyEcho);

// The dungeon map in Unicode braille, one character per 8x8 cell, drawn in full.
void BM_EncodeBrailleMap(benchmark::State& state) {
  Renderer renderer(XtermCaps(false));
  renderer.SetCellPicture(CellPicture::kBraille);
  EncodeInFull(state, renderer, MapScreen());
}
BENCHMARK(BM_EncodeBrailleMap);

}  // namespace
}  // namespace ironmaw
