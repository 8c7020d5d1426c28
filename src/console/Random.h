// The 24-bit random source: a linear congruential generator seeded from a real.
#pragma once

#include <cstdint>

namespace ironmaw {

class RandomSource {
 public:
  static constexpr std::uint32_t kStartState = 327680;

  // Replaces bits 8-23 of the state with the XOR of bits 32-47 and 48-63 of the seed's
  // IEEE 754 double pattern; bits 0-7 are kept.
  void Seed(double seed);
  // Advances the state and returns it divided by 2^24: a multiple of 2^-24 in [0, 1).
  float Next();

  std::uint32_t State() const { return state_; }
  void SetState(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

 private:
  std::uint32_t state_ = kStartState;
};

}  // namespace ironmaw
