// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>

namespace kavrel {

// A single-shot timer: one wake-up at a time, on the event loop. Nothing runs while none is set.
class WakeUp {
 public:
  class Listener {
   public:
    virtual void WokenUp() = 0;

   protected:
    ~Listener() = default;
  };

  virtual ~WakeUp() = default;

  // Null stops the calls.
  virtual void SetListener(Listener* listener) = 0;
  // A wake-up already set is replaced.
  virtual void Start(std::chrono::milliseconds delay) = 0;
  virtual void Cancel() = 0;
};

}  // namespace kavrel
