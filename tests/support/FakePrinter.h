// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ports/RawPrinter.h"

namespace kavrel::testing {

// Keeps every job it is given and answers with the outcome the test sets.
class FakePrinter final : public RawPrinter {
 public:
  struct Job {
    std::string Printer;
    std::string Title;
    std::int32_t Copies = 0;
    std::vector<std::uint8_t> Bytes;
  };

  PrintOutcome Submit(const PrintJob& job) override {
    jobs.push_back({job.Printer, job.Title, job.Copies, {job.Bytes.begin(), job.Bytes.end()}});
    return outcome;
  }

  PrintOutcome outcome;
  std::vector<Job> jobs;
};

}  // namespace kavrel::testing
