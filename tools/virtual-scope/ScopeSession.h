// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

#include "HardcopyFile.h"
#include "InterruptibleWait.h"
#include "PacedSender.h"
#include "ProgressReport.h"
#include "ScopeOptions.h"

// One run of the virtual instrument on an open line: the initial delay, each transfer with
// its gap or operator prompt, the optional cut, and keeping the line up afterwards.
class ScopeSession {
 public:
  ScopeSession(const ScopeOptions& options, std::span<const HardcopyFile> files,
               ProgressReport& report, const InterruptibleWait& wait, std::stop_token stop);

  // closeLine makes the line vanish for the reader; it runs when a transfer is cut.
  // Returns early, without error, once a stop is requested.
  void Run(int lineFd, const std::function<void()>& closeLine);

 private:
  // False when the session should end instead of sending.
  bool AwaitTurn(const std::optional<std::chrono::steady_clock::time_point>& lastTransferEnd);
  // False when the session should end after this transfer.
  bool Transfer(int lineFd, const HardcopyFile& file, const PacedSender& sender,
                const std::function<void()>& closeLine);
  void HoldLine() const;

  const ScopeOptions& options_;
  std::span<const HardcopyFile> files_;
  ProgressReport& report_;
  const InterruptibleWait& wait_;
  std::stop_token stop_;
};
