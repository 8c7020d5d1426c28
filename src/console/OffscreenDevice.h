// A device that shows nothing and has no keyboard, for drawing a screen off-screen (the map
// export, benchmarks, fuzzing).
#pragma once

#include <stdexcept>

#include "console/Device.h"

namespace ironmaw {

class OffscreenDevice : public Device {
 public:
  void Present(const Screen& /*screen*/) override {}
  void ReadKeys(std::deque<KeyString>& /*keys*/, std::optional<double> timeoutSeconds) override {
    // No key ever arrives: waiting for one without a deadline would never end.
    if (!timeoutSeconds) throw std::logic_error("an off-screen console has no keyboard");
  }
  double TimeOfDay() override { return 0; }
  void Sleep(double /*seconds*/) override {}
};

}  // namespace ironmaw
