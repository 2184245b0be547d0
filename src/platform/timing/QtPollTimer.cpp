// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/timing/QtPollTimer.h"

#include <utility>

namespace kavrel {
namespace {

constexpr int kPollIntervalMs = 40;

}  // namespace

QtPollTimer::QtPollTimer(std::function<void()> onTick) {
  timer_.setInterval(kPollIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
}

void QtPollTimer::Start() {
  if (!timer_.isActive()) timer_.start();
}

void QtPollTimer::Stop() {
  timer_.stop();
}

}  // namespace kavrel
