// The type-ahead buffer: keys typed and not yet read by the program wait in it, in order, up to
// kTypeAheadKeys of them, counting those the device still holds and those the console's queue
// holds together. A key typed into a full buffer is dropped, as the PC's keyboard buffer
// dropped it (the PC beeped; a device may ring the terminal's bell), so that a paste of any
// size costs a fixed amount of memory.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "console/Device.h"

namespace ironmaw {

// Room for a command and its numbers typed while a screen draws or the title shows, and for a
// line of notes typed ahead; the PC held 15.
inline constexpr std::size_t kTypeAheadKeys = 64;

// The device's side of the buffer: the keys it has decoded and not yet handed over.
class TypeAhead {
 public:
  // Takes `key` when there is room; false when the buffer is full and the key is dropped.
  bool Push(KeyString key) {
    if (keys_.size() + consoleHolds_ >= kTypeAheadKeys) return false;
    keys_.push_back(std::move(key));
    return true;
  }
  // What the console's queue `queue` holds now. The console only takes keys out of it between
  // two calls, so until the next one it holds at most that many, and the room left is what it
  // does not hold. A device tells this whenever the console asks it for keys, before it waits.
  void SeeConsole(const std::deque<KeyString>& queue) { consoleHolds_ = queue.size(); }
  // Hands every waiting key to the console's queue `queue`.
  void HandTo(std::deque<KeyString>& queue) {
    while (!keys_.empty()) {
      queue.push_back(std::move(keys_.front()));
      keys_.pop_front();
    }
    SeeConsole(queue);
  }
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<KeyString> keys_;
  std::size_t consoleHolds_ = 0;
};

}  // namespace ironmaw
