// Key strings for tests, by the console's own names.
#pragma once

#include <string>

#include "console/Keys.h"

namespace ironmaw::testing {

// An extended key: a NUL and the scan code.
inline std::string Extended(int scanCode) {
  return keys::Extended(static_cast<std::uint8_t>(scanCode));
}
inline std::string FunctionKey(int n) {
  return keys::Extended(keys::FunctionKeyCode(n));
}  // F1-F10
inline std::string ShiftF(int n) {
  return keys::Extended(keys::ShiftFunctionKeyCode(n));
}
inline std::string CtrlF(int n) {
  return keys::Extended(keys::CtrlFunctionKeyCode(n));
}
inline std::string AltF(int n) {
  return keys::Extended(keys::AltFunctionKeyCode(n));
}
inline const std::string kEsc(1, keys::kEscChar);
inline const std::string kEnterKey(1, keys::kEnterChar);
inline const std::string kBackspaceKey(1, keys::kBackspaceChar);
inline const std::string kSpaceKey(1, keys::kSpaceChar);

}  // namespace ironmaw::testing
