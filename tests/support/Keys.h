// Key strings for tests, by the console's own names.
#pragma once

#include <string>

#include "console/Keys.h"

namespace ironmaw::testing {

// An extended key: a NUL and the scan code.
inline std::string Extended(int scanCode) {
  return Key::Extended(static_cast<std::uint8_t>(scanCode)).String();
}
// F1-F10, and with Shift, Ctrl or Alt.
inline std::string FunctionKey(int n) {
  return Key::Function(n).String();
}
inline std::string ShiftF(int n) {
  return Key::ShiftFunction(n).String();
}
inline std::string CtrlF(int n) {
  return Key::CtrlFunction(n).String();
}
inline std::string AltF(int n) {
  return Key::AltFunction(n).String();
}
inline const std::string kEsc(1, keys::kEscChar);
inline const std::string kEnterKey(1, keys::kEnterChar);
inline const std::string kBackspaceKey(1, keys::kBackspaceChar);
inline const std::string kSpaceKey(1, keys::kSpaceChar);

}  // namespace ironmaw::testing
