// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>

namespace kavrel {

// Work that must not hold the event loop: each job runs away from it, one at a time in the
// order posted, and what it returns runs afterwards on the event loop's thread.
class JobQueue {
 public:
  using Report = std::function<void()>;
  using Job = std::function<Report()>;

  virtual ~JobQueue() = default;
  virtual void Post(Job job) = 0;
  // Returns once every job posted has ended; the reports not yet run are dropped. Called on
  // the event loop's thread.
  virtual void Finish() = 0;
};

}  // namespace kavrel
