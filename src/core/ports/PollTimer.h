// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

namespace kavrel {

// The 40 ms tick that drives PollPort.
class PollTimer {
 public:
  virtual ~PollTimer() = default;
  // Leaves a running timer alone, so its period is not restarted.
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace kavrel
