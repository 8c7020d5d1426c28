// The console: the model of the PC text screen, keyboard, clock and random source that every
// screen of the program uses. It implements the writing rules (cursor, pending column 81, fit
// rule, line end, scrolling of rows 1-24, print zones) on a Screen, keeps the key queue, and
// leaves showing the screen and delivering keys to a Device.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/Device.h"
#include "console/Random.h"
#include "console/Screen.h"

namespace ironmaw {

class Console {
 public:
  explicit Console(Device& device);

  // Screen operations. Positions, colours and modes outside their ranges throw
  // std::out_of_range: the program never asks for them.
  void ClearScreen();
  void SetColors(int foreground, int background, int border);
  void MoveCursor(int row, int column);
  void PrintText(std::string_view text);
  void PrintLine(std::string_view text);
  void PrintNumber(int value);
  void PrintNumberLine(int value);
  void PrintNumberZoned(int value);
  void TabToColumn(int column);
  void SetScreenMode(int mode);

  // Keyboard. PollKey never waits: it returns the oldest waiting key, or "".
  KeyString PollKey();
  // Blocks, without using the processor, until a key is waiting; consumes nothing.
  void WaitForKey();
  // Tells the device which keys the next waits act on (Device::Expect), when that changes.
  void ExpectKeys(const std::vector<KeyString>& keys);
  // Keys waiting in the type-ahead queue (tests and the device put keys here).
  std::deque<KeyString>& KeyQueue() { return keys_; }

  // Clock and random source.
  float SecondsSinceMidnight();
  // Sleeps for `seconds` without consuming keys; keys typed meanwhile stay queued.
  void Sleep(double seconds);
  void SeedRandom(double seed) { random_.Seed(seed); }
  float NextRandom() { return random_.Next(); }
  RandomSource& Random() { return random_; }

  // Shows the screen on the device if it has changed since it was last shown.
  void Flush();

  // The model, for the device, the drawing commands and tests.
  const Screen& GetScreen() const { return screen_; }
  Screen& MutableScreen() {
    dirty_ = true;
    return screen_;
  }
  // How often the graphics picture has started over (the graphics screen switched on or
  // cleared). What belongs to the picture, such as the drawing pen, starts over with it.
  std::uint32_t PictureResets() const { return pictureResets_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }  // 81 in the pending state
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  int Border() const { return screen_.border; }
  int Mode() const { return screen_.mode; }

 private:
  void Print(std::string_view text);
  void WriteChar(char ch);
  void LineEnd();
  void ScrollTextArea();
  void DrawGlyph(int row, int column, char ch);
  Cell BlankCell() const;

  Device& device_;
  Screen screen_;
  std::uint32_t pictureResets_ = 0;
  RandomSource random_;
  std::deque<KeyString> keys_;
  std::vector<KeyString> expected_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool dirty_ = true;
};

}  // namespace ironmaw
