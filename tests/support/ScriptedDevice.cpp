/*
 * Plays both the user and the clock: ReadKeys hands over one scripted key per call, at once and
 * without moving the clock, and lets the timeout pass in virtual time when no key is left.
 */
#include "support/ScriptedDevice.h"

#include <cmath>

#include "support/ScreenText.h"

namespace ironmaw::testing {

void ScriptedDevice::Advance(double seconds) {
  now_ += seconds;
  // The time of day starts again at 0 at midnight.
  now_ = std::fmod(now_, 86400.0);
}

void ScriptedDevice::ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) {
  if (!script_.empty()) {
    if (recording_) frames_.push_back(shown_);
    keys.push_back(script_.front());
    script_.pop_front();
    return;
  }
  // Without a timeout this wait could never end, so it throws.
  if (!timeoutSeconds) {
    throw ScriptExhausted("the program waits for a key, but the script has none left; screen:\n" +
                          DumpScreen(shown_));
  }
  Advance(*timeoutSeconds);
}

double ScriptedDevice::TimeOfDay() {
  return now_;
}

void ScriptedDevice::Sleep(double seconds) {
  if (recording_) sleepFrames_.push_back(shown_);
  slept_ += seconds;
  Advance(seconds);
}

}  // namespace ironmaw::testing
