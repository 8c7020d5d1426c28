// A device's two clocks: a steady one for deadlines and waits, and the local time of day the
// console asks for. Pure arithmetic on time points, so it is tested without waiting.
#pragma once

#include <chrono>
#include <optional>

namespace ironmaw {

using Clock = std::chrono::steady_clock;

// The time point `seconds` after `now`. Negative waits (and not-a-number) count as none; waits
// too long for the clock's range end at the clock's last time point, so nothing overflows.
Clock::time_point DeadlineAfter(Clock::time_point now, double seconds);

// The timeout in milliseconds for a wait (poll(), the window system's event wait) that wakes at
// `wake` or just after it, never before: whole milliseconds rounded up, 0 once `wake` has passed,
// -1 (for ever) without one, and at most a day so that the conversion cannot overflow (poll is
// simply called again).
int WaitTimeoutMs(std::optional<Clock::time_point> wake, Clock::time_point now);

// Local time of day at `now` in seconds since midnight, with the fraction of the second.
double SecondsSinceMidnight(std::chrono::system_clock::time_point now);

}  // namespace ironmaw
