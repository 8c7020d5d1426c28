// How a terminal emulator should show a PC colour, by the terminal's colour depth: shared by the
// renderer's tests and the whole-program tests.
#pragma once

#include "display/NearestColour.h"
#include "support/PtyTerminal.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw::testing {

inline VtScreen::Colour ExpectedColour(ColourDepth depth, int colour) {
  switch (depth) {
    case ColourDepth::kDirect:
      return VtScreen::Rgb(PaletteRgb(colour));
    case ColourDepth::kPalette256:
      return VtScreen::Indexed(PcColoursIn256()[static_cast<std::size_t>(colour & 15)]);
    case ColourDepth::kSixteen:
      return VtScreen::Indexed(TerminalColour(colour));
    case ColourDepth::kEight:
      return VtScreen::Indexed(TerminalColour(colour & 7));
    case ColourDepth::kNone:
      break;
  }
  return VtScreen::Default();
}

}  // namespace ironmaw::testing
