// A device for tests: keys come from a script, time from a virtual clock that jumps forward
// whenever the program sleeps or waits, and every screen the program waited on is recorded.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/Device.h"
#include "console/Screen.h"

namespace ironmaw::testing {

// Thrown when the program waits for a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedDevice : public Device {
 public:
  // The virtual clock starts at `startTime` seconds after midnight.
  explicit ScriptedDevice(double startTime = 12 * 3600.0) : now_(startTime) {}

  // Keys the user types one at a time, each when the program next looks for a key with an
  // empty type-ahead queue.
  void Type(const KeyString& key) { script_.push_back(key); }
  void Type(std::initializer_list<KeyString> keys) {
    for (const auto& k : keys) script_.push_back(k);
  }
  // Every character of `text` as one key.
  void TypeText(const std::string& text) {
    for (char ch : text) script_.push_back(std::string(1, ch));
  }
  std::size_t KeysLeft() const { return script_.size(); }

  // The screen as it was shown each time a key was delivered: frame i is what the user saw
  // before typing key i of the script.
  const std::vector<Screen>& Frames() const { return frames_; }
  // The screen as it was shown at each sleep (the timed pauses).
  const std::vector<Screen>& SleepFrames() const { return sleepFrames_; }
  // The screen as last presented.
  const Screen& Shown() const { return shown_; }
  // Records nothing when false (for long runs).
  void SetRecording(bool on) { recording_ = on; }

  double Now() const { return now_; }
  // Virtual seconds spent sleeping.
  double SleptSeconds() const { return slept_; }

  void Present(const Screen& screen) override { shown_ = screen; }
  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;

 private:
  void Advance(double seconds);

  std::deque<KeyString> script_;
  std::vector<Screen> frames_;
  std::vector<Screen> sleepFrames_;
  Screen shown_;
  bool recording_ = true;
  double now_;
  double slept_ = 0;
};

}  // namespace ironmaw::testing
