#include "console/Numbers.h"

#include <cmath>
#include <stdexcept>

namespace ironmaw {

float Floor(float value) {
  return std::floor(value);
}

std::int16_t StoreAsInteger(double value) {
  // nearbyint rounds in the current rounding mode, which is round-to-nearest-even by default.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    throw std::out_of_range("StoreAsInteger: " + std::to_string(value) +
                            " is outside the 16-bit range");
  }
  return static_cast<std::int16_t>(rounded);
}

std::string PrintForm(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace ironmaw
