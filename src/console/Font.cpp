/*
 * Gives every character the same blank glyph, in static storage so the returned reference stays
 * valid.
 */
#include "console/Font.h"

namespace ironmaw {

const Glyph8& GlyphFor(unsigned char /*ch*/) {
  static constexpr Glyph8 kBlank{};
  return kBlank;
}

}  // namespace ironmaw
