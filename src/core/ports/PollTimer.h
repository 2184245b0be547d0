// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>

namespace kavrel {

// How often a transfer in progress is read.
inline constexpr std::chrono::milliseconds kPollInterval{40};

// The tick that reads a transfer as it arrives, and the single-shot deadline at which a line
// that has stayed quiet completes it. Neither runs unless started.
class PollTimer {
 public:
  // Called from the event loop.
  class Listener {
   public:
    virtual void PollPort() = 0;
    virtual void DeadlinePassed() = 0;

   protected:
    ~Listener() = default;
  };

  virtual ~PollTimer() = default;

  // Null stops the calls.
  virtual void SetListener(Listener* listener) = 0;
  // Ticks every kPollInterval; leaves a running tick alone, so its period is not restarted.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Fires once, no sooner than the delay or 24 days, whichever is less; a deadline already
  // set is replaced.
  virtual void StartDeadline(std::chrono::milliseconds delay) = 0;
  virtual void CancelDeadline() = 0;
};

}  // namespace kavrel
