// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <atomic>
#include <chrono>

#include "ports/RawPrinter.h"

namespace kavrel {

// Raw jobs through the CUPS scheduler the user's session uses (CUPS_SERVER, client.conf): the
// job is created, its one document streamed, and the scheduler takes the job once the
// document is complete. A job whose document did not get through is cancelled, so that no
// partial hardcopy is printed and no empty job waits in the queue. A scheduler that stays
// silent for the given time ends the job: it does not answer.
class CupsPrinter final : public RawPrinter {
 public:
  explicit CupsPrinter(std::chrono::milliseconds noAnswerLimit = std::chrono::seconds(30));

  PrintOutcome Submit(const PrintJob& job) override;
  // From now on a job ends as soon as the scheduler keeps it waiting: the program is going.
  // Any thread may call this.
  void StopWaiting() { stopWaiting_ = true; }

 private:
  // Called by libcups on the job's thread whenever the scheduler has kept it waiting for a
  // while; false ends the wait.
  bool KeepWaiting();

  const std::chrono::milliseconds noAnswerLimit_;
  std::atomic<bool> stopWaiting_ = false;
  std::chrono::steady_clock::time_point silentSince_;
  std::chrono::steady_clock::time_point lastSilence_;
  bool gaveUp_ = false;
};

}  // namespace kavrel
