// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <stop_token>

// The time the sender paces the line by. The real one is CLOCK_MONOTONIC; tests drive a fake
// so that the pacing arithmetic is checked without a wall clock.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  virtual std::chrono::nanoseconds Now() = 0;
  // False when a stop was requested before the deadline.
  virtual bool SleepUntil(std::chrono::nanoseconds deadline, const std::stop_token& stop) = 0;
};

class MonotonicPacingClock final : public PacingClock {
 public:
  std::chrono::nanoseconds Now() override;
  // Looks at the stop token at least every 10 ms.
  bool SleepUntil(std::chrono::nanoseconds deadline, const std::stop_token& stop) override;
};
