// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QTimer>

#include "ports/PollTimer.h"

namespace kavrel {

// Implements PollTimer with two independent Qt timers: a repeating poll tick and a separate
// one-shot deadline.
class QtPollTimer final : public PollTimer {
 public:
  QtPollTimer();

  void SetListener(Listener* listener) override;
  void Start() override;
  void Stop() override;
  void StartDeadline(std::chrono::milliseconds delay) override;
  void CancelDeadline() override;

 private:
  // Repeats, and drives Listener::PollPort.
  QTimer tick_;
  // Single shot, and drives Listener::DeadlinePassed.
  QTimer deadline_;
  // Not deleted here; while it is null, both timers fire silently.
  Listener* listener_ = nullptr;
};

}  // namespace kavrel
