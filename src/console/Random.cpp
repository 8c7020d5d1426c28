#include "console/Random.h"

#include <cstdint>

namespace ironmaw {

void RandomSource::Seed(double seed) {
  // The compilers' own bit cast: the page's C++ library (LLVM 14's) has no std::bit_cast.
  const auto bits = __builtin_bit_cast(std::uint64_t, seed);
  const auto a = static_cast<std::uint32_t>((bits >> 32) & 0xFFFFu);
  const auto b = static_cast<std::uint32_t>((bits >> 48) & 0xFFFFu);
  state_ = (state_ & 0xFFu) | ((a ^ b) << 8);
}

float RandomSource::Next() {
  constexpr std::uint64_t kMultiplier = 0xFD43FD;
  constexpr std::uint64_t kIncrement = 0xC39EC3;
  state_ = static_cast<std::uint32_t>((state_ * kMultiplier + kIncrement) & 0xFFFFFFu);
  // Every 24-bit value is exact in single precision, and so is the division by 2^24.
  return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace ironmaw
