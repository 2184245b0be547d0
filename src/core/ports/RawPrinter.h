// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kavrel {

// One raw job: the bytes go to the printer uninterpreted, the whole document Copies times.
struct PrintJob {
  std::string Printer;
  std::string Title;
  std::int32_t Copies = 1;
  std::span<const std::uint8_t> Bytes;
};

struct PrintOutcome {
  enum Result {
    Printed,
    NoSuchPrinter,
    // The print system kept the job waiting past its time without a word.
    NoAnswer,
    // The print system cannot be reached, or refused or lost the job: Code and Text say why.
    Failed,
  };
  Result Is = Printed;
  int Code = 0;
  std::string Text;
};

// The print system, one whole job per call: it is printed entirely or not at all.
class RawPrinter {
 public:
  virtual ~RawPrinter() = default;
  virtual PrintOutcome Submit(const PrintJob& job) = 0;
};

}  // namespace kavrel
