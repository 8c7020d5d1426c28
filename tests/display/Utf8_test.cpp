#include "display/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ironmaw {
namespace {

// Each length at both of its ends, the braille patterns, and the values that are no character.
TEST(Utf8Test, EncodesEveryLengthAndReplacesNonCharacters) {
  struct Case {
    char32_t ch;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {U'\0', std::string(1, '\0')},
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE1, "\xC3\xA1"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x2800, "\xE2\xA0\x80"},  // the blank braille pattern
      {0x2841, "\xE2\xA1\x81"},
      {0x28FF, "\xE2\xA3\xBF"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},  // a surrogate: U+FFFD
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode: U+FFFD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    EXPECT_EQ(Utf8(c.ch), c.bytes);
    EXPECT_EQ(Utf8Length(c.ch), c.bytes.size());
    std::string out = "x";
    AppendUtf8(c.ch, out);
    EXPECT_EQ(out, "x" + c.bytes);
  }
}

}  // namespace
}  // namespace ironmaw
