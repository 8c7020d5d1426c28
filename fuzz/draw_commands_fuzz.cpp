// Fuzzes the drawing-command interpreter. The input is split at line ends into strings drawn one
// after another on the same screen, so that the pen, colour, scale and rotation carry over as
// they do between the map's strings. Any input must run without a crash or undefined behaviour
// (the build adds AddressSanitizer and UndefinedBehaviorSanitizer). Every pixel is written
// through Picture::Set, which throws std::out_of_range for a pixel outside the picture; only
// IllegalFunctionCall is caught here, so a write outside the picture ends the run as a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DrawCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ironmaw::OffscreenDevice device;
  static ironmaw::Console console(device);
  console.SetScreenMode(ironmaw::kGraphicsMode);
  console.ClearScreen();
  ironmaw::PenState pen;

  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (;;) {
    const std::size_t end = input.find('\n');
    try {
      ironmaw::DrawCommands(console, pen, input.substr(0, end));
    } catch (const ironmaw::IllegalFunctionCall& error) {
      if (error.Position() > input.size()) __builtin_trap();
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }

  // The picture holds only the two colours.
  const std::uint8_t* pixels = console.GetScreen().picture.Data();
  for (int i = 0; i < ironmaw::kPixelWidth * ironmaw::kPixelHeight; ++i) {
    if (pixels[i] > 1) __builtin_trap();
  }
  return 0;
}
