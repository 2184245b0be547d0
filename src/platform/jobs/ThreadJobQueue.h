// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "ports/JobQueue.h"

namespace kavrel {

// Jobs on a thread of their own; their reports come back through the event loop of the thread
// that made the queue.
class ThreadJobQueue final : public JobQueue {
 public:
  ThreadJobQueue();
  // Ends after the jobs posted have ended.
  ~ThreadJobQueue() override;
  ThreadJobQueue(const ThreadJobQueue&) = delete;
  ThreadJobQueue& operator=(const ThreadJobQueue&) = delete;

  void Post(Job job) override;
  void Finish() override;

 private:
  void RunJobs(const std::stop_token& stop);

  QObject reports_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Job> waiting_;
  bool running_ = false;
  std::jthread worker_;
};

}  // namespace kavrel
