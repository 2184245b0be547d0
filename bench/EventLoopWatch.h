// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>

namespace kavrel::bench {

// How long the event loop goes without turning while work runs: a timer that asks to run at
// every turn notes the longest gap between two of its runs.
class EventLoopWatch {
 public:
  // Runs the event loop until done() or the limit; the longest hold in ms.
  double LongestHold(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QTimer turn;
    turn.setInterval(0);
    QElapsedTimer sinceLast;
    double longest = 0;
    QObject::connect(&turn, &QTimer::timeout, [&] {
      longest = std::max(longest, static_cast<double>(sinceLast.nsecsElapsed()) / 1e6);
      sinceLast.restart();
    });
    QElapsedTimer elapsed;
    elapsed.start();
    sinceLast.start();
    turn.start();
    while (!done() && elapsed.elapsed() < limit.count()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return longest;
  }
};

}  // namespace kavrel::bench
