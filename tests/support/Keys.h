// Key strings for tests.
#pragma once

#include <string>

namespace ironmaw::testing {

// An extended key: a NUL and the scan code.
inline std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
inline std::string FunctionKey(int n) {
  return Extended(58 + n);
}  // F1-F10
inline std::string ShiftF(int n) {
  return Extended(83 + n);
}
inline std::string CtrlF(int n) {
  return Extended(93 + n);
}
inline std::string AltF(int n) {
  return Extended(103 + n);
}
inline const std::string kEsc = "\x1b";
inline const std::string kEnterKey = "\r";
inline const std::string kBackspaceKey = "\b";
inline const std::string kSpaceKey = " ";

}  // namespace ironmaw::testing
