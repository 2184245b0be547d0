// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "PacingClock.h"

#include <time.h>

#include <algorithm>

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// Bounds how long a stop request can go unnoticed.
constexpr nanoseconds kStopCheckInterval = 10ms;

// This splits nanoseconds into whole seconds and the remainder. For example, 1500000000 ns becomes
// {1, 500000000}.
timespec ToTimespec(nanoseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
  return timespec{.tv_sec = static_cast<time_t>(seconds.count()),
                  .tv_nsec = static_cast<long>((time - seconds).count())};
}

}  // namespace

nanoseconds MonotonicPacingClock::Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

bool MonotonicPacingClock::SleepUntil(nanoseconds deadline, const std::stop_token& stop) {
  // Each round sleeps to an absolute monotonic time at most 10 ms ahead. An early wake-up just
  // loops, and the stop token is checked every round.
  for (nanoseconds now = Now(); now < deadline; now = Now()) {
    if (stop.stop_requested()) return false;
    const timespec wake = ToTimespec(std::min(deadline, now + kStopCheckInterval));
    ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
  }
  // A deadline already passed returns true at once, unless a stop is already requested.
  return !stop.stop_requested();
}
