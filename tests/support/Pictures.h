// Picture helpers for tests: a picture of one-pixel lines, and PNG bytes read back with
// libpng's own reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace ironmaw::testing {

// One-pixel lines in every direction (level, upright, slanted, dotted) and lone pixels in the
// four corners: what scaling must never lose.
Picture LinePicture();

// A PNG read back as 8-bit samples: grey (one a pixel) or RGB (three a pixel).
struct DecodedPng {
  bool ok = false;
  std::string message;  // libpng's reason when not ok
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> samples;
};
DecodedPng DecodePng(std::string_view bytes, bool rgb = false);

}  // namespace ironmaw::testing
