// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <deque>
#include <utility>

#include "ports/JobQueue.h"

namespace kavrel::testing {

// Runs each job and its report at once, or, while held, when the test lets them run.
class FakeJobQueue final : public JobQueue {
 public:
  void Post(Job job) override {
    waiting.push_back(std::move(job));
    if (!held) RunWaiting();
  }
  void Finish() override {
    while (!waiting.empty()) {
      waiting.front()();
      waiting.pop_front();
    }
  }
  void RunWaiting() {
    while (!waiting.empty()) {
      Job job = std::move(waiting.front());
      waiting.pop_front();
      job()();
    }
  }

  bool held = false;
  std::deque<Job> waiting;
};

}  // namespace kavrel::testing
