// The program's number conversions: floor, store-as-integer and the print form of an integer.
#pragma once

#include <cstdint>
#include <string>

namespace ironmaw {

// The greatest whole number not above `value`, as a real.
float Floor(float value);

// A real stored into a 16-bit integer: rounded to the nearest whole number, ties to the even
// one. Throws std::out_of_range for a value outside the 16-bit range.
std::int16_t StoreAsInteger(double value);

// The print form of an integer: a sign position (blank or "-"), the digits, a trailing blank.
std::string PrintForm(int value);

}  // namespace ironmaw
