// What a device must offer the console: showing the screen, delivering keys, and the time.
// The console never busy-waits: it asks the device to block until a key arrives or a deadline
// passes.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/Keys.h"
#include "console/Screen.h"

namespace ironmaw {

class Device {
 public:
  virtual ~Device() = default;

  // Shows `screen`. Called when the program is about to wait and the screen has changed since
  // the last call.
  virtual void Present(const Screen& screen) = 0;

  // Appends every key that has arrived to `keys`, in the order typed. With a timeout of 0 it
  // never blocks; with a positive timeout it blocks until at least one key has been appended
  // or the timeout (in seconds) has passed; with no timeout it blocks until a key arrives.
  virtual void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) = 0;

  // Local time of day in seconds since midnight, at the clock's full resolution.
  virtual double TimeOfDay() = 0;

  // Sleeps for `seconds`. Keys typed meanwhile stay queued for later.
  virtual void Sleep(double seconds) = 0;
};

}  // namespace ironmaw
