// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/timing/QtPollTimer.h"

#include <algorithm>
#include <limits>

namespace kavrel {
namespace {

// QTimer counts in an int of milliseconds.
constexpr std::chrono::milliseconds kLongestDeadline{std::numeric_limits<int>::max()};

}  // namespace

// Sets up two precise timers. tick_ repeats every kPollInterval and calls PollPort. deadline_
// fires once and calls DeadlinePassed. Each timer is the context of its own connection, so the
// lambda is dropped together with its timer. While no listener is set, a firing timer does
// nothing.
QtPollTimer::QtPollTimer() {
  tick_.setInterval(kPollInterval);
  tick_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] {
    if (listener_) listener_->PollPort();
  });
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] {
    if (listener_) listener_->DeadlinePassed();
  });
}

void QtPollTimer::SetListener(Listener* listener) {
  listener_ = listener;
}

void QtPollTimer::Start() {
  // Calling Start while already ticking leaves the running interval alone, because restarting
  // would push the next poll further away.
  if (!tick_.isActive()) tick_.start();
}

void QtPollTimer::Stop() {
  tick_.stop();
}

void QtPollTimer::StartDeadline(std::chrono::milliseconds delay) {
  // A negative delay becomes zero and fires at the next event loop pass. A delay beyond the int
  // range is capped at about 24.8 days. Starting again replaces any pending deadline.
  deadline_.start(std::clamp(delay, std::chrono::milliseconds::zero(), kLongestDeadline));
}

void QtPollTimer::CancelDeadline() {
  deadline_.stop();
}

}  // namespace kavrel
