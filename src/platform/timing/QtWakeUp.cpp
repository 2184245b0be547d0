// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/timing/QtWakeUp.h"

namespace kavrel {

// A single-shot timer whose timeout calls WokenUp on the listener if one is set; the connection
// lives and dies with the timer.
QtWakeUp::QtWakeUp() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
    if (listener_) listener_->WokenUp();
  });
}

void QtWakeUp::SetListener(Listener* listener) {
  listener_ = listener;
}

void QtWakeUp::Start(std::chrono::milliseconds delay) {
  // Starting again before the timer fires replaces the pending wake-up instead of adding a second
  // one.
  timer_.start(delay);
}

void QtWakeUp::Cancel() {
  timer_.stop();
}

}  // namespace kavrel
