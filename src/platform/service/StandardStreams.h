// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/OutputStreams.h"

namespace kavrel {

// Each line written whole in one go, unbuffered, so that lines from several sources never mix
// and a reader sees each as it happens. A stream that is gone is written no more.
class StandardStreams final : public OutputStreams {
 public:
  void Out(const std::string& line) override;
  void Err(const std::string& line) override;

  // Whether standard error is the journal stream that systemd connected.
  static bool ErrorsToJournal();
};

}  // namespace kavrel
