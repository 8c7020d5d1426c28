#include <gtest/gtest.h>

#include <utility>

#include "console/KeyTable.h"

namespace ironmaw {
namespace {

// A failed test shows a key by the name a user knows it by, with its codes.
TEST(KeyTest, PrintsItsNameAndCodes) {
  const std::pair<Key, const char*> cases[] = {
      {Key::Function(1), "F1 (NUL 59)"},      {Key::CtrlFunction(5), "Ctrl-F5 (NUL 98)"},
      {Key::Extended(16), "Alt-Q (NUL 16)"},  {Key::Extended(3), "Ctrl-Space (NUL 3)"},
      {Key::Character('a'), "a (97)"},        {Key::Character('\r'), "Enter (13)"},
      {Key::Character('\x03'), "Ctrl-C (3)"}, {Key::Character(' '), "Space (32)"},
      {Key::Extended(200), "(NUL 200)"},      {Key::None(), "no key"},
  };
  for (const auto& [key, printed] : cases) EXPECT_EQ(::testing::PrintToString(key), printed);
}

}  // namespace
}  // namespace ironmaw
