// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/jobs/ThreadJobQueue.h"

#include <QCoreApplication>
#include <utility>

namespace kavrel {

ThreadJobQueue::ThreadJobQueue()
    : worker_([this](const std::stop_token& stop) { RunJobs(stop); }) {}

ThreadJobQueue::~ThreadJobQueue() {
  // Waits for every posted job first; the stop request and wake then end RunJobs, and the jthread
  // joins it in its own destructor.
  Finish();
  worker_.request_stop();
  changed_.notify_all();
}

void ThreadJobQueue::Post(Job job) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void ThreadJobQueue::Finish() {
  std::unique_lock lock(mutex_);
  // running_ covers a job already taken off waiting_ but not yet done, which an empty deque alone
  // would miss.
  changed_.wait(lock, [this] { return waiting_.empty() && !running_; });
  lock.unlock();
  // Queued reports not yet delivered are dropped.
  QCoreApplication::removePostedEvents(&reports_, QEvent::MetaCall);
}

void ThreadJobQueue::RunJobs(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // With the stop_token, the wait returns false only when stop is requested and nothing waits, so
  // jobs posted before the stop still run.
  while (changed_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = true;
    // The lock is free while the job runs, so Post and Finish are not held up by a long job.
    lock.unlock();
    Report report = job();
    QMetaObject::invokeMethod(&reports_, std::move(report), Qt::QueuedConnection);
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace kavrel
