#include "display/Clock.h"

#include <ctime>

namespace ironmaw {

Clock::time_point DeadlineAfter(Clock::time_point now, double seconds) {
  if (!(seconds > 0)) return now;  // also a NaN
  // The time left before the clock's end, as a double, can round up past the true gap; a
  // second's margin keeps the conversion below from overflowing.
  const double left = std::chrono::duration<double>(Clock::time_point::max() - now).count();
  if (seconds >= left - 1.0) return Clock::time_point::max();
  return now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int WaitTimeoutMs(std::optional<Clock::time_point> wake, Clock::time_point now) {
  if (!wake) return -1;
  if (*wake <= now) return 0;
  constexpr std::chrono::milliseconds kLongest = std::chrono::hours(24);
  const Clock::duration left = *wake - now;
  if (left >= kLongest) return static_cast<int>(kLongest.count());
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

double SecondsSinceMidnight(std::chrono::system_clock::time_point now) {
  // Whole seconds first (to_time_t may round), then the fraction of the second shown.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction = std::chrono::duration<double>(now - whole).count();
  return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + fraction;
}

}  // namespace ironmaw
