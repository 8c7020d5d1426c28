// The device's time arithmetic: deadlines that cannot overflow, poll timeouts that never wake
// early, and the local time of day.
#include "display/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace ironmaw {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(Clock, DeadlinesNeverOverflow) {
  const Clock::time_point now = Clock::now();
  EXPECT_EQ(DeadlineAfter(now, 1.5), now + milliseconds(1500));
  EXPECT_EQ(DeadlineAfter(now, 0), now);
  EXPECT_EQ(DeadlineAfter(now, -3), now);
  EXPECT_EQ(DeadlineAfter(now, std::nan("")), now);
  EXPECT_EQ(DeadlineAfter(now, 1e300), Clock::time_point::max());
  EXPECT_EQ(DeadlineAfter(now, std::numeric_limits<double>::infinity()), Clock::time_point::max());
  // Just short of the clock's end: the gap as a double rounds up past the true one, and the
  // wait must still not overflow (the sanitizer build checks the conversion).
  for (const Clock::time_point from : {Clock::time_point{}, now}) {
    const double left = std::chrono::duration<double>(Clock::time_point::max() - from).count();
    EXPECT_EQ(DeadlineAfter(from, std::nextafter(left, 0.0)), Clock::time_point::max());
  }
}

TEST(Clock, WaitTimeoutsWakeAtTheDeadlineOrJustAfter) {
  const Clock::time_point now = Clock::now();
  struct Case {
    Clock::duration left;
    int timeout;
  };
  const Case cases[] = {
      {nanoseconds(-5), 0},
      {nanoseconds(0), 0},
      {nanoseconds(1), 1},  // never 0 before the deadline: that would spin
      {milliseconds(40), 40},
      {milliseconds(40) + nanoseconds(1), 41},
      {std::chrono::hours(24 * 400), 24 * 3600 * 1000},  // at most a day at a time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitTimeoutMs(now + c.left, now), c.timeout) << c.left.count() << " ns";
  }
  EXPECT_EQ(WaitTimeoutMs(std::nullopt, now), -1);
  EXPECT_EQ(WaitTimeoutMs(Clock::time_point::max(), now), 24 * 3600 * 1000);
}

TEST(Clock, TimeOfDayIsLocalWithItsFraction) {
  const char* saved = std::getenv("TZ");
  const std::string savedTz = saved != nullptr ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  // 2024-03-01 23:59:59.75 UTC, one quarter second before midnight.
  const auto at =
      std::chrono::system_clock::time_point(std::chrono::seconds(1709337599)) + milliseconds(750);
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(at), 86399.75);
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(at + milliseconds(250)), 0.0);
  setenv("TZ", "UTC-2", 1);  // two hours east
  tzset();
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(at), 7199.75);
  if (saved != nullptr) {
    setenv("TZ", savedTz.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace ironmaw
